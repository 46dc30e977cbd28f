#pragma once

#include "engine/core/Math.h"

namespace engine {

// The nine points an element can be pinned to inside its parent.
enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Where an element sits in its parent, in the layout's terms: anchors and pivot as fractions of
// the parent's rectangle measured from its bottom left, position and size in canvas units with
// y up. The factories cover the usual cases of a scene builder.
struct UiPlace {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    // The fraction of the parent (x from the left, y from the bottom) of an anchor point.
    static constexpr Vec2 point(Anchor a) {
        const int i = static_cast<int>(a);
        return {(i % 3) * 0.5f, 1.0f - (i / 3) * 0.5f};
    }
    // A fixed size pinned to a point of the parent; `offset` moves it from there (y up), so
    // at(Anchor::TopRight, {200, 80}, {-20, -20}) keeps it 20 units inside the top right corner.
    static constexpr UiPlace at(Anchor a, Vec2 size, Vec2 offset = {}) {
        const Vec2 p = point(a);
        return {p, p, p, offset, size};
    }
    static constexpr UiPlace centered(Vec2 size, Vec2 offset = {}) {
        return at(Anchor::Center, size, offset);
    }
    // Stretched over the whole parent.
    static constexpr UiPlace fill() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}}; }
    // Stretched over the parent, kept these margins inside its edges.
    static constexpr UiPlace stretch(float left, float right, float top, float bottom) {
        return {{0, 0},
                {1, 1},
                {0.5f, 0.5f},
                {(left - right) * 0.5f, (bottom - top) * 0.5f},
                {-(left + right), -(top + bottom)}};
    }
    // A band across the parent's width at its top or bottom, `height` tall.
    static constexpr UiPlace topBand(float height) {
        return {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, height}};
    }
    static constexpr UiPlace bottomBand(float height) {
        return {{0, 0}, {1, 0}, {0.5f, 0}, {}, {0, height}};
    }
    // Anchors spanning fractions of the parent, e.g. the left half: span({0, 0}, {0.5, 1}).
    static constexpr UiPlace span(Vec2 min, Vec2 max) {
        return {min, max, {0.5f, 0.5f}, {}, {0, 0}};
    }
};

}  // namespace engine
