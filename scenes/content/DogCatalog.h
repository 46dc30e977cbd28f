#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "engine/core/Math.h"

namespace scenes {

// One dog. No screen selects a dog, so every visit brings dog 0; the others wait for one.
struct DogInfo {
    std::string_view name;
    float length;  // nose to tail, m
    float height;  // at the shoulder, m
    engine::Color coat;
    engine::Color patch;
};

class DogCatalog {
public:
    static std::span<const DogInfo> all();
    static std::size_t count() { return all().size(); }
    static const DogInfo& at(int index);
};

}  // namespace scenes
