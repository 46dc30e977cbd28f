/*
 * Turns fill settings into geometry: a rectangle trimmed at one edge for straight fills, a start
 * angle and signed sweep for radial ones.
 */
#include "engine/ui/Image.h"

#include <cmath>

namespace engine {

void Image::setFillAmount(float amount) {
    // NaN is tested first because its comparisons are false, so a clamp could let it through.
    fillAmount_ = std::isnan(amount) ? 0.0f : clamp01(amount);
}

FillRegion Image::fillRegion() const {
    FillRegion r;
    const float f = fillAmount_;
    if (fillMethod_ == FillMethod::Horizontal) {
        // The edge opposite the origin moves: Right at 0.25 gives left = 0.75.
        if (fillOrigin_ == FillOrigin::Right)
            r.left = 1 - f;
        else
            r.right = f;
    } else if (fillMethod_ == FillMethod::Vertical) {
        if (fillOrigin_ == FillOrigin::Top)
            r.bottom = 1 - f;
        else
            r.top = f;
    }
    return r;
}

RadialFill Image::radialFill() const {
    if (fillMethod_ != FillMethod::Radial360) return {};
    float start = 270;  // bottom
    switch (fillOrigin_) {
        case FillOrigin::Right:
            start = 0;
            break;
        case FillOrigin::Top:
            start = 90;
            break;
        case FillOrigin::Left:
            start = 180;
            break;
        case FillOrigin::Default:
        case FillOrigin::Bottom:
            start = 270;
            break;
    }
    const float sweep = 360 * fillAmount_;
    // A quarter turn clockwise from Top gives {90, -90}.
    return {start, fillClockwise_ ? -sweep : sweep};
}

}  // namespace engine
