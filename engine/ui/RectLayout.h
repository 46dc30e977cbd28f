#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiBox.h"
#include "engine/ui/UiPlace.h"

namespace engine {

// The rectangle of a UI element inside its parent's: anchors and pivot as fractions of the
// parent's rectangle from its bottom left, the anchored position of the pivot and the size
// delta in canvas units with y up. Scale and rotation (about z, counter-clockwise) come from the
// object's Transform, about the pivot; its position is not used, move elements with
// setAnchoredPosition or setScreenPosition. An element without a layout fills its parent.
class RectLayout : public Component {
public:
    RectLayout() = default;
    explicit RectLayout(const UiPlace& place) { setPlace(place); }

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(Vec2 v) { anchorMin_ = v; }
    void setAnchorMax(Vec2 v) { anchorMax_ = v; }
    void setAnchors(Vec2 min, Vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void setPivot(Vec2 v) { pivot_ = v; }
    void setAnchoredPosition(Vec2 v) { anchoredPosition_ = v; }
    void setSizeDelta(Vec2 v) { sizeDelta_ = v; }
    void setPlace(const UiPlace& p);
    UiPlace place() const;

    // The size in canvas units, given the parent's; none when not under a canvas.
    std::optional<Vec2> size() const;
    // On screen; none when the element is not under a canvas.
    std::optional<UiBox> screenBox() const;
    // The pivot on screen.
    std::optional<Vec2> screenPosition() const;
    // Moves the element so that its pivot lands on a screen point; false when not on a canvas.
    bool setScreenPosition(Vec2 screenPoint);

    // The box of any object under a canvas, laid out or not.
    static std::optional<UiBox> boxOf(const GameObject& object);

    // Where a script or a test driver finds the element on the screen: its centre in pixels.
    void publishReadings(Readings& readings) const override;

private:
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
};

}  // namespace engine
