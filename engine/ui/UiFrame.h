#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/ui/UiBox.h"

namespace engine {

class GameObject;
class RectLayout;

// The geometry of one UI element: its rectangle in its own layout units (y up, origin at its
// pivot) and the mapping from those units to screen pixels. Frames are built from a canvas down,
// one child at a time, so a walk over a canvas computes each element once.
class UiFrame {
public:
    // A canvas covering a screen of `screenSize` pixels, `scale` pixels per canvas unit.
    static UiFrame canvasRoot(Vec2 screenSize, float scale);
    // The frame of any object under a canvas; none when no canvas is above it.
    static std::optional<UiFrame> of(const GameObject& object);

    // The frame of `object` laid out in this one: its RectLayout, with the scale and z rotation
    // of its Transform about its pivot. Without a layout it has this very frame.
    UiFrame child(const GameObject& object) const;
    // Where a child's pivot would sit with a zero anchored position, in this frame's units.
    Vec2 anchorReference(const RectLayout& layout) const;

    Vec2 rectMin() const { return min_; }
    Vec2 rectSize() const { return size_; }
    Vec2 toScreen(Vec2 local) const;
    // None when the mapping is degenerate (an element scaled to zero).
    std::optional<Vec2> toLocal(Vec2 screen) const;
    UiBox box() const;

private:
    // screen = [a b; c d] * local + t
    float a_ = 1, b_ = 0, c_ = 0, d_ = 1, tx_ = 0, ty_ = 0;
    Vec2 min_{};
    Vec2 size_{};
};

}  // namespace engine
