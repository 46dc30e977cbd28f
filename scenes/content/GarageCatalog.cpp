/*
 * Holds the garage's own characters and masks in two fixed tables and gives them out as views
 * whose order is the index. These characters have stat bars in place of speeds, so looks() first
 * turns one into the city characters' type, which the model builder takes. A mask needs no such
 * step and goes to its builder as it is.
 */
#include "scenes/content/GarageCatalog.h"

#include <array>

#include "scenes/content/CharacterCatalog.h"

namespace scenes {

namespace {

using engine::Color;

const std::array<GarageCharacterInfo, 4> Characters{{
    {.name = "Jay",
     .price = 0,
     .walk = 0.45f,
     .run = 0.40f,
     .jump = 0.35f,
     .slide = 0.30f,
     .skills = 0.25f,
     .height = 1.76f,
     .skin = Color(0.84f, 0.66f, 0.52f),
     .hair = Color(0.20f, 0.13f, 0.07f),
     .shirt = Color(0.85f, 0.85f, 0.88f),
     .trousers = Color(0.15f, 0.18f, 0.32f)},
    {.name = "Nova",
     .price = 250,
     .walk = 0.55f,
     .run = 0.60f,
     .jump = 0.50f,
     .slide = 0.45f,
     .skills = 0.40f,
     .height = 1.70f,
     .skin = Color(0.62f, 0.44f, 0.32f),
     .hair = Color(0.55f, 0.12f, 0.45f),
     .shirt = Color(0.20f, 0.75f, 0.85f),
     .trousers = Color(0.22f, 0.22f, 0.25f)},
    {.name = "Brick",
     .price = 400,
     .walk = 0.50f,
     .run = 0.55f,
     .jump = 0.40f,
     .slide = 0.70f,
     .skills = 0.60f,
     .height = 1.90f,
     .skin = Color(0.40f, 0.28f, 0.20f),
     .hair = Color(0.06f, 0.06f, 0.06f),
     .shirt = Color(0.90f, 0.40f, 0.10f),
     .trousers = Color(0.30f, 0.25f, 0.18f)},
    {.name = "Vex",
     .price = 500,
     .walk = 0.70f,
     .run = 0.85f,
     .jump = 0.80f,
     .slide = 0.75f,
     .skills = 0.90f,
     .height = 1.74f,
     .skin = Color(0.93f, 0.78f, 0.66f),
     .hair = Color(0.92f, 0.92f, 0.90f),
     .shirt = Color(0.12f, 0.12f, 0.14f),
     .trousers = Color(0.70f, 0.10f, 0.12f)},
}};

const std::array<MaskInfo, 4> Masks{{
    {.name = "Plain",
     .price = 0,
     .face = Color(0.92f, 0.92f, 0.90f),
     .trim = Color(0.55f, 0.55f, 0.58f),
     .eyes = Color(0.05f, 0.05f, 0.06f),
     .crest = 0},
    {.name = "Tiger",
     .price = 150,
     .face = Color(0.95f, 0.55f, 0.10f),
     .trim = Color(0.08f, 0.07f, 0.06f),
     .eyes = Color(0.95f, 0.90f, 0.30f),
     .crest = 0.04f},
    {.name = "Phantom",
     .price = 300,
     .face = Color(0.10f, 0.10f, 0.12f),
     .trim = Color(0.75f, 0.10f, 0.15f),
     .eyes = Color(0.95f, 0.20f, 0.20f),
     .crest = 0.08f},
    {.name = "Gold",
     .price = 450,
     .face = Color(0.95f, 0.75f, 0.20f),
     .trim = Color(0.55f, 0.35f, 0.05f),
     .eyes = Color(0.10f, 0.35f, 0.85f),
     .crest = 0.12f},
}};

}  // namespace

// Indexing the view has no fallback, unlike CharacterCatalog::at(): the index has to be from 0 to
// size() - 1.
std::span<const GarageCharacterInfo> GarageCatalog::characters() {
    return Characters;
}

// A mask template keeps a reference to its entry until an object is built, so the view has to be
// of static data, not of a temporary.
std::span<const MaskInfo> GarageCatalog::masks() {
    return Masks;
}

CharacterInfo GarageCatalog::looks(const GarageCharacterInfo& g) {
    // Name, price, height and colours carry over. The speeds are 0, so the result serves for looks
    // alone, and the player template takes the pace from city character 0. The price is still in
    // Bucks, though the city's characters use this field for coins.
    return {.name = g.name,
            .defaultUnlock = false,
            .price = g.price,
            .topSpeed = 0,
            .power = 0,
            .jump = 0,
            .speed = 0,
            .walkSpeed = 0,
            .runSpeed = 0,
            .height = g.height,
            .skin = g.skin,
            .hair = g.hair,
            .shirt = g.shirt,
            .trousers = g.trousers};
}

}  // namespace scenes
