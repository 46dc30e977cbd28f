/*
 * Maps a progress to an eased one: evaluate clamps it and passes it to a tweeny polynomial, to the
 * flash formula shaped by the same polynomials, or to a curve. The constructors clean up the
 * parameters once, so flash can count on a finite overshoot and a period within -1..1.
 */
#include "engine/tween/Easing.h"

#include <tweeny/easing.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Penner's curves come from tweeny; everything else here is built on them.
float penner(Ease shape, float t) {
    using tweeny::easing;
    switch (shape) {
        case Ease::InQuad:
        case Ease::InFlash:
            return easing::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
        case Ease::OutFlash:
            return easing::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad:
        case Ease::InOutFlash:
            return easing::quadraticInOut.run(t, 0.0f, 1.0f);
        // Linear and Flash, the two straight shapes.
        default:
            return easing::linear.run(t, 0.0f, 1.0f);
    }
}

}  // namespace

// An empty curve would return 0 even at t = 1, so a tween would end on its start value; Linear
// stands in for it.
Easing::Easing(Ease ease, float overshoot, float period)
    : ease_(ease == Ease::Curve ? Ease::Linear : ease),  // a curve needs its keys
      overshoot_(std::isfinite(overshoot) ? overshoot : DefaultOvershoot),
      period_(std::isfinite(period) ? std::clamp(period, -1.0f, 1.0f) : 0.0f) {}

Easing::Easing(AnimationCurve curve) : ease_(Ease::Curve), curve_(std::move(curve)) {}

float Easing::flash(float t, Ease shape) const {
    // The cap keeps a huge overshoot within the range of int.
    const int n = std::max(1, static_cast<int>(std::min(overshoot_, 1.0e6f)));
    const float scaled = t * static_cast<float>(n);
    // At t = 1 scaled equals n; the min keeps k on the last step, which then ends with u = 1. With
    // n = 4 and t = 0.6, scaled is 2.4, k is 3 and u is 0.4.
    const int k = std::min(n, static_cast<int>(scaled) + 1);
    const float u = scaled - static_cast<float>(k - 1);
    const auto turningPoint = [&](int step) {
        if (step <= 0) return 0.0f;
        if (step % 2 == 1) return 1.0f;
        const float share = static_cast<float>(step) / static_cast<float>(n);
        return period_ >= 0 ? period_ * share : -period_ * (1.0f - share);
    };
    // For n = 4, k = 3 and a period of 0.5 the step runs from the dip 0.5 · 2/4 = 0.25 up to 1;
    // Flash at u = 0.4 gives 0.55.
    const float from = turningPoint(k - 1);
    const float to = turningPoint(k);
    return from + (to - from) * penner(shape, u);
}

float Easing::evaluate(float t) const {
    t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    switch (ease_) {
        case Ease::Linear:
        case Ease::InQuad:
        case Ease::OutQuad:
        case Ease::InOutQuad:
            return penner(ease_, t);
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash:
            return flash(t, ease_);
        case Ease::Curve: {
            const float start = curve_.startTime();
            // Keys from time 2 to 6 and t = 0.25 read the curve at 3. The result is not clamped,
            // so a curve may overshoot.
            return curve_.evaluate(start + (curve_.endTime() - start) * t);
        }
    }
    return t;
}

}  // namespace engine
