#pragma once

#include <array>

#include "engine/core/Math.h"

namespace engine {

// Where a UI element lies on the screen, in pixels with the origin at the top left (as pointers
// report positions): a rectangle of `size` around `center`, turned by `angle`.
struct UiBox {
    Vec2 center;
    Vec2 size;         // after every scale on the way from the canvas; never negative
    float angle = 0;   // degrees, clockwise as seen on screen
    Vec2 scale{1, 1};  // screen pixels per layout unit along the element's own axes

    float left() const { return center.x - size.x * 0.5f; }
    float top() const { return center.y - size.y * 0.5f; }
    float right() const { return center.x + size.x * 0.5f; }
    float bottom() const { return center.y + size.y * 0.5f; }

    // Edges count as inside.
    bool contains(Vec2 screenPoint) const;
    // Top left, top right, bottom right, bottom left, turned with the box.
    std::array<Vec2, 4> corners() const;
    // The point in the box's own axes, from its top left corner (0..size when inside).
    Vec2 toBoxSpace(Vec2 screenPoint) const;
};

}  // namespace engine
