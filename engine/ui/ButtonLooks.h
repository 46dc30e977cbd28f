#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

// One look of a button: a tint multiplied into its graphic and, optionally, another picture.
struct ButtonLook {
    Color tint = Color::white();
    std::string sprite;  // empty keeps the graphic's own picture
};

// The looks of a button in its four states.
struct ButtonLooks {
    ButtonLook normal{};
    ButtonLook pressed{{0.78f, 0.78f, 0.78f, 1}, {}};
    // Under the keyboard's focus: lighter, beside the ring drawn round it.
    ButtonLook focused{{1.25f, 1.25f, 1.15f, 1}, {}};
    ButtonLook disabled{{0.78f, 0.78f, 0.78f, 0.5f}, {}};
};

}  // namespace engine
