/*
 * Draws the UI from the element list that the UI system fills, in the order of that list. A first
 * pass pairs images with the enabled buttons that target them, because a button may stand later in
 * the list than its graphic; the second pass draws. Where an element has both an image and a
 * label, the image goes first and the text lands on top. The lists are members that are cleared
 * and refilled, which keeps their memory between frames.
 */
#include "app/window/GlUiPainter.h"

#include <algorithm>
#include <cmath>

#include "app/window/GlCanvas.h"
#include "app/window/GlTextPainter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"

namespace app {

using engine::Color;
using engine::Vec2;

namespace {

// The widest wedge of a pie; a full turn takes 72 of them.
constexpr float PieStepDegrees = 5;
constexpr int EllipseSegments = 40;

Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A point of the box given as fractions of it from its bottom left.
struct BoxMap {
    // Working from edge vectors makes fractions follow a rotated box. Since fy counts upward and
    // `down` points the other way, at(0, 0) is topLeft + down, the bottom left corner.
    Vec2 topLeft, right, down;  // the top edge and the left edge as vectors
    Vec2 at(float fx, float fy) const { return topLeft + right * fx + down * (1 - fy); }
};

BoxMap mapOf(const engine::UiBox& box) {
    const auto c = box.corners();  // top left, top right, bottom right, bottom left
    return {c[0], c[1] - c[0], c[3] - c[0]};
}

// Where a ray from the centre at `deg` (counter-clockwise from the right, y up) leaves the
// rectangle or the ellipse, in fractions of the box.
Vec2 rimPoint(float deg, bool round) {
    // For a rectangle the larger of the two components is stretched to reach 0.5. At 45 degrees
    // that gives the corner (1, 1), while the ellipse gives about (0.85, 0.85). Sine and cosine
    // are not both zero, so the division holds.
    const float c = std::cos(deg * engine::Deg2Rad), s = std::sin(deg * engine::Deg2Rad);
    const float t = round ? 0.5f : 0.5f / std::max(std::fabs(c), std::fabs(s));
    return {0.5f + c * t, 0.5f + s * t};
}

}  // namespace

GlUiPainter::GlUiPainter(GlTextPainter& text, GlCanvas& canvas) : text_(text), canvas_(canvas) {}

bool GlUiPainter::roundSprite(const std::string& sprite) {
    std::string s(sprite);
    // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s.find("circle") != std::string::npos || s.find("knob") != std::string::npos ||
           s.find("handle") != std::string::npos;
}

void GlUiPainter::drawImage(const engine::Image& image, const engine::UiBox& box, Color colour,
                            bool outline) {
    if (colour.a <= 0.004f || box.size.x <= 0 || box.size.y <= 0) return;
    const BoxMap map = mapOf(box);
    const bool round = roundSprite(image.sprite());
    fan_.clear();
    if (image.fillMethod() == engine::FillMethod::Radial360) {
        const engine::RadialFill pie = image.radialFill();
        if (std::fabs(pie.sweepDegrees) < 0.01f) return;
        // The centre comes first, then the rim. A sweep of 90 degrees takes 18 steps and so 19 rim
        // points, both ends included. A negative sweep uses the same count and runs clockwise.
        fan_.push_back(map.at(0.5f, 0.5f));
        const int steps =
            std::max(1, static_cast<int>(std::ceil(std::fabs(pie.sweepDegrees) / PieStepDegrees)));
        for (int i = 0; i <= steps; ++i) {
            const Vec2 f = rimPoint(
                pie.startDegrees + pie.sweepDegrees * static_cast<float>(i) / steps, round);
            fan_.push_back(map.at(f.x, f.y));
        }
        canvas_.fillPolygon(fan_.data(), fan_.size(), colour);
        return;
    }
    const engine::FillRegion r = image.fillRegion();
    // An empty fill, such as a bar at zero, draws nothing, and a button's rim is left out too.
    if (r.right <= r.left || r.top <= r.bottom) return;
    if (round) {
        // An ellipse cut to the fill's rectangle.
        for (int i = 0; i < EllipseSegments; ++i) {
            // Points outside the fill are pushed onto its edge, which cuts the ellipse straight.
            // With the right edge at 0.5, the point (1, 0.5) moves to (0.5, 0.5).
            const Vec2 f = rimPoint(360.0f * static_cast<float>(i) / EllipseSegments, true);
            fan_.push_back(
                map.at(std::clamp(f.x, r.left, r.right), std::clamp(f.y, r.bottom, r.top)));
        }
    } else {
        fan_ = {map.at(r.left, r.top), map.at(r.right, r.top), map.at(r.right, r.bottom),
                map.at(r.left, r.bottom)};
    }
    canvas_.fillPolygon(fan_.data(), fan_.size(), colour);
    if (outline && !round) {
        // Buttons get a darker rim so they read as buttons without pictures.
        const Color rim{colour.r * 0.6f, colour.g * 0.6f, colour.b * 0.6f, colour.a};
        // The rim follows the whole box and not the fill, so a partly filled button keeps its
        // outline.
        const auto k = box.corners();
        for (int i = 0; i < 4; ++i) canvas_.line(k[i], k[(i + 1) % 4], 1, rim);
    }
}

void GlUiPainter::paint(engine::Engine& engine) {
    // Cleared before the early return, so drawnElements reports 0 when there is no UI system.
    elements_.clear();
    const engine::UiSystem* ui = engine.findSystem<engine::UiSystem>();
    if (!ui) return;
    ui->collect(elements_);

    graphics_.clear();
    for (const engine::UiElement& e : elements_)
        if (const auto* b = e.object->getComponent<engine::Button>(); b && b->enabled())
            if (const engine::Image* g = b->targetGraphic()) graphics_.emplace_back(g, b);

    const engine::InputField* editing = ui->focusedInput();
    // On for 0.6 of each second: at 12.5 s the caret shows, at 12.7 s it does not.
    const bool caretOn = std::fmod(engine.time().realtimeSinceStartup(), 1.0) < 0.6;
    for (const engine::UiElement& e : elements_) {
        if (e.alpha <= 0.004f) continue;
        if (const auto* image = e.object->getComponent<engine::Image>();
            image && image->enabled()) {
            Color colour = image->color();
            const engine::Button* button = nullptr;
            // Without a break, the last button in the list wins when several share a graphic.
            for (const auto& [g, b] : graphics_)
                if (g == image) button = b;
            // The tint multiplies alpha as well, and the element's own fade comes on top of that.
            if (button) colour = times(colour, button->currentLook().tint);
            colour.a *= e.alpha;
            drawImage(*image, e.box, colour, button != nullptr);
        }
        if (const auto* label = e.object->getComponent<engine::TextLabel>();
            label && label->enabled()) {
            const bool caret = editing && caretOn && editing->textComponent() == label;
            text_.drawLabel(*label, e.box, e.alpha, caret);
        }
    }
}

}  // namespace app
