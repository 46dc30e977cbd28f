#include "scenes/content/DogCatalog.h"

#include <array>

namespace scenes {

namespace {

using engine::Color;

const std::array<DogInfo, 2> Dogs{{
    {"Biscuit", 0.95f, 0.55f, Color(0.80f, 0.58f, 0.30f), Color(0.97f, 0.94f, 0.88f)},
    {"Shadow", 1.05f, 0.62f, Color(0.12f, 0.12f, 0.14f), Color(0.55f, 0.40f, 0.25f)},
}};

}  // namespace

std::span<const DogInfo> DogCatalog::all() {
    return Dogs;
}

const DogInfo& DogCatalog::at(int index) {
    return index >= 0 && static_cast<std::size_t>(index) < Dogs.size()
               ? Dogs[static_cast<std::size_t>(index)]
               : Dogs[0];
}

}  // namespace scenes
