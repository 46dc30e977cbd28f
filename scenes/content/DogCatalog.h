#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "engine/core/Math.h"

namespace scenes {

// One dog. The character showroom's dog row sells and picks them; the gameplay scene brings
// the one stored as selected.
struct DogInfo {
    std::string_view name;
    float length;  // nose to tail, m
    float height;  // at the shoulder, m
    engine::Color coat;
    engine::Color patch;
    bool defaultUnlock = false;
    int price = 0;  // coins
    // Showroom stats: pace on a 0..100 scale, the others 0..1.
    float topSpeed = 0;
    float power = 0;
    float jump = 0;
    float speed = 0;
};

class DogCatalog {
public:
    static std::span<const DogInfo> all();
    static std::size_t count() { return all().size(); }
    static const DogInfo& at(int index);
};

}  // namespace scenes
