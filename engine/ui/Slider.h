#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectLayout;
struct UiBox;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between a minimum and a maximum, set by dragging along the element or by scripts.
// Each change of the value calls onValueChanged with the new value; setting the value it already
// has calls nothing.
class Slider : public Component {
public:
    void onEnable() override;

    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamped into the range and rounded when whole numbers are on.
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Changing the range keeps the value inside it, notifying when that moves the value.
    void setMinValue(float v);
    void setMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool on);
    // 0..1 across the range; 0 when the range is empty.
    float normalizedValue() const;
    void setNormalizedValue(float t);

    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // Interactable itself and under interactable canvas groups.
    bool isInteractable() const;
    SliderDirection direction() const { return direction_; }
    void setDirection(SliderDirection d);

    // The filled part and the knob, moved with the value (either may be none).
    void setFillRect(RectLayout* fill);
    void setHandleRect(RectLayout* handle);
    RectLayout* fillRect() const { return fillRect_.get(); }
    RectLayout* handleRect() const { return handleRect_.get(); }

    // The value a pointer at that screen point picks on a slider drawn in `box`.
    void dragTo(const UiBox& box, Vec2 screenPoint);

private:
    void set(float v, bool notify);
    float constrain(float v) const;
    void updateVisuals();

    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
    bool wholeNumbers_ = false;
    bool interactable_ = true;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Handle<RectLayout> fillRect_;
    Handle<RectLayout> handleRect_;
};

}  // namespace engine
