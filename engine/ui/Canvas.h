#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// How a canvas maps its units to screen pixels.
enum class CanvasScaleMode {
    ConstantPixelSize,    // one unit is one pixel
    ScaleWithScreenSize,  // units of the reference resolution, scaled to the screen
    // Scaled so the whole reference resolution fits on the screen: the canvas is never narrower
    // or shorter than the reference, so a layout that holds there holds at any size and aspect.
    ScaleToFit,
};

// The root of a UI tree, covering the screen. Disabling the component hides its tree and takes
// it out of hit testing. Canvases draw in ascending sort order; a canvas inside another one is
// laid out like any element and draws with its root.
class Canvas : public Component {
public:
    void awake() override;

    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }

    CanvasScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(CanvasScaleMode m) { scaleMode_ = m; }
    Vec2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(Vec2 r) { referenceResolution_ = r; }
    // 0 follows the width, 1 the height, values between blend the two (on a log scale).
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float m) { match_ = clamp01(m); }

    // Pixels per canvas unit on a screen of that size.
    float scaleFor(Vec2 screenSize) const;
    // The screen this canvas covers, from the engine's input.
    Vec2 screenSize() const;
    float scaleFactor() const { return scaleFor(screenSize()); }

    // False when a canvas at or above the object is disabled.
    static bool shownAt(const GameObject& object);

private:
    int sortOrder_ = 0;
    CanvasScaleMode scaleMode_ = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution_{1920, 1080};
    float match_ = 0.5f;
};

}  // namespace engine
