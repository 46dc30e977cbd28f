#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "engine/core/Math.h"

namespace scenes {

// One walking character. Its index in the catalogue is the character index everywhere.
struct CharacterInfo {
    std::string_view name;
    bool defaultUnlock;
    int price;  // coins
    // Showroom stats: top speed on a 0..100 scale, the others 0..1.
    float topSpeed;
    float power;
    float jump;
    float speed;
    float walkSpeed;  // m/s
    float runSpeed;   // m/s
    float height;     // m
    engine::Color skin;
    engine::Color hair;
    engine::Color shirt;
    engine::Color trousers;
};

class CharacterCatalog {
public:
    static std::span<const CharacterInfo> all();
    static std::size_t count() { return all().size(); }
    // Character `index`, or character 0 for an index outside the catalogue.
    static const CharacterInfo& at(int index);
};

}  // namespace scenes
