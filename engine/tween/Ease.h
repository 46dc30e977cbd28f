#pragma once

namespace engine {

// How a tween's progress (0..1 in time) maps to its progress in value. The flash family blinks
// between the start and the end value; see Easing for the exact formulas.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
    Curve,  // along an AnimationCurve
};

}  // namespace engine
