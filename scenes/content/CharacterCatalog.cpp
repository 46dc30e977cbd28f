#include "scenes/content/CharacterCatalog.h"

#include <array>

namespace scenes {

namespace {

using engine::Color;

const std::array<CharacterInfo, 4> Characters{{
    {"Sam", true, 0, 55, 0.45f, 0.40f, 0.50f, 1.9f, 5.0f, 1.78f, Color(0.87f, 0.70f, 0.56f),
     Color(0.25f, 0.16f, 0.08f), Color(0.20f, 0.45f, 0.80f), Color(0.18f, 0.20f, 0.30f)},
    {"Rosa", false, 2500, 70, 0.40f, 0.65f, 0.70f, 2.1f, 5.8f, 1.68f, Color(0.76f, 0.56f, 0.42f),
     Color(0.10f, 0.07f, 0.05f), Color(0.88f, 0.25f, 0.35f), Color(0.25f, 0.25f, 0.28f)},
    {"Dex", false, 5000, 80, 0.75f, 0.55f, 0.75f, 2.0f, 6.2f, 1.86f, Color(0.45f, 0.31f, 0.22f),
     Color(0.05f, 0.05f, 0.05f), Color(0.95f, 0.65f, 0.10f), Color(0.10f, 0.30f, 0.20f)},
    {"Mika", false, 8000, 95, 0.55f, 0.90f, 0.95f, 2.2f, 6.8f, 1.72f, Color(0.95f, 0.80f, 0.68f),
     Color(0.85f, 0.75f, 0.35f), Color(0.30f, 0.75f, 0.65f), Color(0.35f, 0.20f, 0.45f)},
}};

}  // namespace

std::span<const CharacterInfo> CharacterCatalog::all() {
    return Characters;
}

const CharacterInfo& CharacterCatalog::at(int index) {
    return index >= 0 && static_cast<std::size_t>(index) < Characters.size()
               ? Characters[static_cast<std::size_t>(index)]
               : Characters[0];
}

}  // namespace scenes
