/*
 * Tests a point against a turned box by undoing the turn about its center, and finds the corners
 * by applying it.
 */
#include "engine/ui/UiBox.h"

#include <cmath>

namespace engine {

namespace {
Vec2 turn(Vec2 v, float deg) {
    const float r = deg * Deg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    // Screen y points down, so a positive angle turns clockwise as seen.
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Vec2 UiBox::toBoxSpace(Vec2 p) const {
    // Turning back by -angle lets contains() compare with plain 0..size ranges; for a 100x40 box
    // at any angle, the center maps to (50, 20).
    const Vec2 local = angle == 0 ? p - center : turn(p - center, -angle);
    return local + size * 0.5f;
}

bool UiBox::contains(Vec2 p) const {
    const Vec2 q = toBoxSpace(p);
    return q.x >= 0 && q.y >= 0 && q.x <= size.x && q.y <= size.y;
}

std::array<Vec2, 4> UiBox::corners() const {
    const Vec2 h = size * 0.5f;
    const std::array<Vec2, 4> local{Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y},
                                    Vec2{-h.x, h.y}};
    std::array<Vec2, 4> out{};
    for (std::size_t i = 0; i < 4; ++i) out[i] = center + turn(local[i], angle);
    return out;
}

}  // namespace engine
