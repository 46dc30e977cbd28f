#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiBuilder.h"

namespace game {
class FortuneWheel;
}

namespace scenes {

// Where the fortune wheel sits on the 1920x1080 reference, and how far its lamp ring reaches.
inline constexpr engine::Vec2 FortuneWheelCentre{-360, -45};
inline constexpr float FortuneWheelReach = 380;

// The fortune wheel's own objects, wired into `wheel`: the background ring, the turning disc
// with one part per prize and a pin between each two, the pointer over the top, the lamp ring
// round it all and the win burst. The wheel's sprites and physics share one frame: the disc's
// centre is the world's origin, so its parts and pins report as they pass the pointer.
void buildFortuneWheelRing(engine::UiParent parent, game::FortuneWheel& wheel);

}  // namespace scenes
