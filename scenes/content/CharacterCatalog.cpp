/*
 * A fixed table of the walking characters, handed out whole as a read-only view or one at a time
 * by index. An entry's place is its identity: the player templates are made from the entries in
 * this order, so moving one changes what an index means. Lookups return references into the table,
 * which stay valid while the program runs.
 */
#include "scenes/content/CharacterCatalog.h"

#include <array>

namespace scenes {

namespace {

using engine::Color;

// The count has to grow with the entries, as one too many doesn't compile. The first entry has a
// second use: the garage's characters walk and run at its 1.9 and 5.0 m/s.
const std::array<CharacterInfo, 4> Characters{{
    {.name = "Sam",
     .defaultUnlock = true,
     .price = 0,
     .topSpeed = 55,
     .power = 0.45f,
     .jump = 0.40f,
     .speed = 0.50f,
     .walkSpeed = 1.9f,
     .runSpeed = 5.0f,
     .height = 1.78f,
     .skin = Color(0.87f, 0.70f, 0.56f),
     .hair = Color(0.25f, 0.16f, 0.08f),
     .shirt = Color(0.20f, 0.45f, 0.80f),
     .trousers = Color(0.18f, 0.20f, 0.30f)},
    {.name = "Rosa",
     .defaultUnlock = false,
     .price = 2500,
     .topSpeed = 70,
     .power = 0.40f,
     .jump = 0.65f,
     .speed = 0.70f,
     .walkSpeed = 2.1f,
     .runSpeed = 5.8f,
     .height = 1.68f,
     .skin = Color(0.76f, 0.56f, 0.42f),
     .hair = Color(0.10f, 0.07f, 0.05f),
     .shirt = Color(0.88f, 0.25f, 0.35f),
     .trousers = Color(0.25f, 0.25f, 0.28f)},
    {.name = "Dex",
     .defaultUnlock = false,
     .price = 5000,
     .topSpeed = 80,
     .power = 0.75f,
     .jump = 0.55f,
     .speed = 0.75f,
     .walkSpeed = 2.0f,
     .runSpeed = 6.2f,
     .height = 1.86f,
     .skin = Color(0.45f, 0.31f, 0.22f),
     .hair = Color(0.05f, 0.05f, 0.05f),
     .shirt = Color(0.95f, 0.65f, 0.10f),
     .trousers = Color(0.10f, 0.30f, 0.20f)},
    {.name = "Mika",
     .defaultUnlock = false,
     .price = 8000,
     .topSpeed = 95,
     .power = 0.55f,
     .jump = 0.90f,
     .speed = 0.95f,
     .walkSpeed = 2.2f,
     .runSpeed = 6.8f,
     .height = 1.72f,
     .skin = Color(0.95f, 0.80f, 0.68f),
     .hair = Color(0.85f, 0.75f, 0.35f),
     .shirt = Color(0.30f, 0.75f, 0.65f),
     .trousers = Color(0.35f, 0.20f, 0.45f)},
}};

}  // namespace

std::span<const CharacterInfo> CharacterCatalog::all() {
    return Characters;
}

const CharacterInfo& CharacterCatalog::at(int index) {
    // With four entries, -1 and 4 both give Sam instead of a read outside the table.
    return index >= 0 && static_cast<std::size_t>(index) < Characters.size()
               ? Characters[static_cast<std::size_t>(index)]
               : Characters[0];
}

}  // namespace scenes
