/*
 * Formats values as text and breaks debug shapes into straight strokes. Log text leaves through
 * write and strokes through line; both ask bound() for the engine on each call and drop the output
 * when there is none.
 */
#include "game/util/DebugPlus.h"

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/DebugLines.h"
#include "engine/text/Format.h"
#include "engine/text/Region.h"

namespace game {

using engine::Color;
using engine::Quat;
using engine::Vec3;

engine::Engine* DebugPlus::engine_ = nullptr;
// No value means a binding without a time limit, which differs from an owner that has expired.
std::optional<std::weak_ptr<int>> DebugPlus::owner_;

const Color DebugPlus::SuccessColor{0, 1, 0, 1};
const Color DebugPlus::WarningColor{1, 0.92156863f, 0.015686275f, 1};
const Color DebugPlus::ErrorColor{1, 0, 0, 1};
const Color DebugPlus::InfoColor{0, 1, 1, 1};
const Color DebugPlus::ImportantColor{1, 0, 1, 1};

std::string DebugPlus::textOf(double v) {
    return engine::Format::value(engine::Region::enUS(), v, "");
}

std::string DebugPlus::textOf(float v) {
    return engine::Format::value(engine::Region::enUS(), v, "");
}

std::string DebugPlus::textOf(long long v) {
    return std::to_string(v);
}

std::string DebugPlus::textOf(Vec3 v) {
    return "(" + textOf(v.x) + ", " + textOf(v.y) + ", " + textOf(v.z) + ")";
}

std::string DebugPlus::colourText(Color c) {
    // Gives the digits alone; the callers put the # in front.
    return engine::Format::colorHex(c);
}

void DebugPlus::write(const std::string& text) {
    if (engine::Engine* e = bound()) e->log().info(text);
}

void DebugPlus::line(Vec3 a, Vec3 b, Color c, float duration) {
    if (engine::Engine* e = bound()) engine::DebugLines::of(*e).line(a, b, c, duration);
}

void DebugPlus::DrawPoint(Vec3 position, Color color, float size, float duration) {
    const Vec3 axes[] = {Vec3::up(), Vec3::right(), Vec3::forward()};
    for (const Vec3& axis : axes)
        line(position + axis * size, position - axis * size, color, duration);
}

void DebugPlus::DrawCircle(Vec3 center, float radius, Color color, int segments, float duration) {
    // Also keeps the step below from dividing by zero.
    if (segments <= 0) return;
    // In radians: 24 segments give 15 degrees each.
    const double step = 2 * std::numbers::pi / segments;
    // Angle 0 lies on +X, so the first side starts there.
    Vec3 previous = center + Vec3{radius, 0, 0};
    for (int i = 1; i <= segments; ++i) {
        // From the count, not a running sum, so the last corner lands on the first.
        const double angle = step * i;
        const Vec3 next{center.x + static_cast<float>(std::cos(angle)) * radius, center.y,
                        center.z + static_cast<float>(std::sin(angle)) * radius};
        line(previous, next, color, duration);
        previous = next;
    }
}

void DebugPlus::DrawArrow(Vec3 from, Vec3 to, Color color, float arrowHeadLength,
                          float arrowHeadAngle, float duration) {
    line(from, to, color, duration);
    // Turns local forward onto the shaft, so the head can be built in local space first.
    const Quat look = Quat::lookRotation(to - from);  // none for a zero-length arrow
    // With 20 degrees the yaws are 200 and 160: straight back is 180, and each stroke leans 20 to
    // its side.
    const Vec3 right = look * (Quat::euler(0, 180 + arrowHeadAngle, 0) * Vec3::forward());
    const Vec3 left = look * (Quat::euler(0, 180 - arrowHeadAngle, 0) * Vec3::forward());
    line(to, to + right * arrowHeadLength, color, duration);
    line(to, to + left * arrowHeadLength, color, duration);
}

}  // namespace game
