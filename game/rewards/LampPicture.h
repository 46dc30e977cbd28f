#pragma once

#include <string>

#include "engine/core/Math.h"

namespace game {

// A picture a lamp of the fortune wheel can show: the sprite and its tint.
struct LampPicture {
    std::string sprite;
    engine::Color colour = engine::Color::white();
};

}  // namespace game
