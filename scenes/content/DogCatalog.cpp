/*
 * A fixed table of the dogs, read whole as a view or one by index; the dog templates are built in
 * this order, so an entry's place decides which dog an index brings.
 */
#include "scenes/content/DogCatalog.h"

#include <array>

namespace scenes {

namespace {

using engine::Color;

const std::array<DogInfo, 2> Dogs{{
    {.name = "Biscuit",
     .length = 0.95f,
     .height = 0.55f,
     .coat = Color(0.80f, 0.58f, 0.30f),
     .patch = Color(0.97f, 0.94f, 0.88f),
     .defaultUnlock = true,
     .price = 0,
     .topSpeed = 60,
     .power = 0.4f,
     .jump = 0.55f,
     .speed = 0.6f},
    {.name = "Shadow",
     .length = 1.05f,
     .height = 0.62f,
     .coat = Color(0.12f, 0.12f, 0.14f),
     .patch = Color(0.55f, 0.40f, 0.25f),
     .defaultUnlock = false,
     .price = 2500,
     .topSpeed = 85,
     .power = 0.7f,
     .jump = 0.8f,
     .speed = 0.85f},
}};

}  // namespace

std::span<const DogInfo> DogCatalog::all() {
    return Dogs;
}

const DogInfo& DogCatalog::at(int index) {
    // -1 or 2 gives Biscuit, the dog unlocked by default, instead of a read outside the table.
    return index >= 0 && static_cast<std::size_t>(index) < Dogs.size()
               ? Dogs[static_cast<std::size_t>(index)]
               : Dogs[0];
}

}  // namespace scenes
