#pragma once

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

// An Ease with its parameters, evaluated at a progress t in 0..1 (clamped).
//
// Linear and the quadratic family are the usual Penner curves (in: t², out: 1 - (1 - t)²).
// The flash family blinks between the start (0) and the end (1):
//   n = the overshoot truncated to a whole number, at least 1 (the number of flashes);
//   the time is cut into n equal steps; step k (1..n) runs with local progress u in 0..1
//   from turning point P(k-1) to P(k), shaped by s(u): Flash u, InFlash u², OutFlash
//   1 - (1 - u)², InOutFlash the in-out quadratic. P(0) = 0; odd steps end at 1; even steps
//   end at the dip L(k):
//     period p = 0:      L(k) = 0 (every flash returns to the start);
//     p in (0, 1]:       L(k) = p·k/n (the flashes fade towards the end value over time);
//     p in [-1, 0):      L(k) = |p|·(1 - k/n) (faint at first, full strength at the end).
//   So an odd count ends on the end value, an even one on its last dip (the start when p ≤ 0).
// Curve evaluates the curve across its own time span: t = 0 at the first key, 1 at the last.
class Easing {
public:
    // The customary default overshoot of tween libraries; as a flash count it means one flash.
    static constexpr float DefaultOvershoot = 1.70158f;

    Easing() = default;
    explicit Easing(Ease ease, float overshoot = DefaultOvershoot, float period = 0);
    explicit Easing(AnimationCurve curve);

    float evaluate(float t) const;

    Ease ease() const { return ease_; }
    float overshoot() const { return overshoot_; }
    float period() const { return period_; }
    const AnimationCurve& curve() const { return curve_; }

private:
    float flash(float t, Ease shape) const;

    Ease ease_ = Ease::OutQuad;
    float overshoot_ = DefaultOvershoot;
    float period_ = 0;
    AnimationCurve curve_;
};

}  // namespace engine
