#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "engine/core/Math.h"

namespace scenes {

struct CharacterInfo;

// A character of the garage's own showroom, priced in Bucks. Its place in the table is its
// index on the garage's stand and in the stored "CH" flags.
struct GarageCharacterInfo {
    std::string_view name;
    int price;  // Bucks; the first character is free whatever this says
    // The five stat bars, 0..1.
    float walk;
    float run;
    float jump;
    float slide;
    float skills;
    float height;  // m
    engine::Color skin;
    engine::Color hair;
    engine::Color shirt;
    engine::Color trousers;
};

// A face mask of the garage's mask stand, priced in Bucks; its index is that of the stored
// "Mask" flags.
struct MaskInfo {
    std::string_view name;
    int price;  // Bucks; the first mask is free whatever this says
    engine::Color face;
    engine::Color trim;
    engine::Color eyes;
    float crest;  // height of the ridge over the brow, m; 0 for none
};

class GarageCatalog {
public:
    static std::span<const GarageCharacterInfo> characters();
    static std::span<const MaskInfo> masks();
    // A garage character's looks in the form the character models are built from.
    static CharacterInfo looks(const GarageCharacterInfo& who);
};

}  // namespace scenes
