#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// How much of an image shows, for gauges and timers.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Where the fill starts: Left or Right for horizontal fills, Bottom or Top for vertical ones,
// any of the four for radial fills. Default (or an origin that does not suit the method) is the
// usual start: left for horizontal fills, bottom for vertical and radial ones.
enum class FillOrigin { Default, Left, Right, Bottom, Top };

// The visible part of a horizontal or vertical fill, as fractions of the element's rectangle
// from its bottom left.
struct FillRegion {
    float left = 0, right = 1, bottom = 0, top = 1;
    bool operator==(const FillRegion&) const = default;
};

// The visible wedge of a radial fill: from `startDegrees` (counter-clockwise from the right,
// y up) over `sweepDegrees`, negative when the fill runs clockwise.
struct RadialFill {
    float startDegrees = 0;
    float sweepDegrees = 360;
    bool operator==(const RadialFill&) const = default;
};

// A picture drawn in its element's rectangle, tinted by `color`.
class Image : public Component {
public:
    Image() = default;
    explicit Image(std::string sprite) : sprite_(std::move(sprite)) {}

    // The picture's name; empty draws a plain rectangle of the colour.
    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string name) { sprite_ = std::move(name); }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }

    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    // 0..1; values outside are clamped, a value that is not a number counts as empty.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(FillOrigin o) { fillOrigin_ = o; }
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool on) { fillClockwise_ = on; }

    // The whole rectangle unless the fill is horizontal or vertical.
    FillRegion fillRegion() const;
    // The full turn unless the fill is radial.
    RadialFill radialFill() const;

    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

private:
    std::string sprite_;
    Color color_ = Color::white();
    FillMethod fillMethod_ = FillMethod::None;
    float fillAmount_ = 1;
    FillOrigin fillOrigin_ = FillOrigin::Default;
    bool fillClockwise_ = true;
    bool raycastTarget_ = true;
};

}  // namespace engine
