/*
 * Keeps a number inside a range and shows it through a fill and a knob. New values go through set,
 * which constrains them, ignores one equal to the current value, moves the visuals and only then
 * notifies, so handlers find the slider already moved. A drag becomes a fraction of the box and
 * reaches set by way of setNormalizedValue.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiBox.h"

namespace engine {

void Slider::onEnable() {
    updateVisuals();
}

float Slider::constrain(float v) const {
    // The minimum may lie above the maximum, so the ends are put in order before clamping.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    if (std::isnan(v)) v = lo;
    v = clampf(v, lo, hi);
    if (!wholeNumbers_) return v;
    // Rounding can leave the range, hence the second clamp: in 0.5 to 3.5, the value 3.5 rounds to
    // 4 and comes back to 3.
    const float first = std::ceil(lo), last = std::floor(hi);
    if (first > last) return v;  // no whole number in range: stay inside it all the same
    // Halves go to the even neighbour, as every rounding of the game does.
    return clampf(std::nearbyint(v), first, last);
}

void Slider::set(float v, bool notify) {
    const float next = constrain(v);
    if (next == value_) return;
    value_ = next;
    updateVisuals();
    if (notify) onValueChanged.invoke(value_);
}

void Slider::setMinValue(float v) {
    if (std::isnan(v)) return;
    min_ = v;
    set(value_, true);
}

void Slider::setMaxValue(float v) {
    if (std::isnan(v)) return;
    max_ = v;
    set(value_, true);
}

void Slider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    set(value_, true);
}

float Slider::normalizedValue() const {
    // Avoids dividing by zero. Reversed ends still work: from 10 to 0, the value 8 gives -2 / -10
    // = 0.2.
    if (max_ == min_) return 0;
    return clamp01((value_ - min_) / (max_ - min_));
}

void Slider::setNormalizedValue(float t) {
    if (std::isnan(t)) return;
    setValue(lerpf(min_, max_, clamp01(t)));
}

bool Slider::isInteractable() const {
    return interactable_ && CanvasGroup::interactableAt(gameObject());
}

void Slider::setDirection(SliderDirection d) {
    direction_ = d;
    updateVisuals();
}

void Slider::setFillRect(RectLayout* fill) {
    fillRect_ = fill;
    updateVisuals();
}

void Slider::setHandleRect(RectLayout* handle) {
    handleRect_ = handle;
    updateVisuals();
}

void Slider::dragTo(const UiBox& box, Vec2 screenPoint) {
    const Vec2 q = box.toBoxSpace(screenPoint);  // from the top left, y down
    float t = 0;
    switch (direction_) {
        case SliderDirection::LeftToRight:
            t = box.size.x > 0 ? q.x / box.size.x : 0;
            break;
        case SliderDirection::RightToLeft:
            t = box.size.x > 0 ? 1 - q.x / box.size.x : 0;
            break;
        case SliderDirection::BottomToTop:
            // Box space runs downwards, so this direction flips it: 25 down a box 100 tall gives
            // 0.75.
            t = box.size.y > 0 ? 1 - q.y / box.size.y : 0;
            break;
        case SliderDirection::TopToBottom:
            t = box.size.y > 0 ? q.y / box.size.y : 0;
            break;
    }
    setNormalizedValue(t);
}

void Slider::updateVisuals() {
    const float t = normalizedValue();
    const bool horizontal =
        direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
    const bool reversed =
        direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
    if (RectLayout* fill = fillRect_.get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        // Picks the one edge that follows the value; the others stay on the parent's edges.
        // RightToLeft at 0.3 sets lo.x to 0.7, so the fill grows from the right.
        float& moving = horizontal ? (reversed ? lo.x : hi.x) : (reversed ? lo.y : hi.y);
        moving = reversed ? 1 - t : t;
        fill->setAnchors(lo, hi);
    }
    if (RectLayout* handle = handleRect_.get()) {
        const float at = reversed ? 1 - t : t;
        Vec2 lo{0, 0}, hi{1, 1};
        if (horizontal) {
            // Equal anchors along the axis keep the knob from stretching with its parent there;
            // across the axis it still spans 0 to 1.
            lo.x = hi.x = at;
        } else {
            lo.y = hi.y = at;
        }
        handle->setAnchors(lo, hi);
    }
}

}  // namespace engine
