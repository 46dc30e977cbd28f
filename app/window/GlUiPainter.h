#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiElement.h"

namespace engine {
class Button;
class Engine;
class Image;
}  // namespace engine

namespace app {

class GlCanvas;
class GlTextPainter;

// The UI over the world: every shown element of every canvas, bottom to top as the UI system
// walks them. Images are tinted rectangles (ellipses for round sprites) showing their fill as
// a bar or a pie; a button's graphic takes the tint of its normal, pressed or disabled look;
// labels are rich text; an input field being edited shows a blinking caret.
class GlUiPainter {
public:
    GlUiPainter(GlTextPainter& text, GlCanvas& canvas);

    void paint(engine::Engine& engine);
    // Elements drawn by the last paint.
    std::size_t drawnElements() const { return elements_.size(); }

    // Round sprites ("circle", "knob", "handle" in the name) draw as ellipses.
    static bool roundSprite(const std::string& sprite);

private:
    void drawImage(const engine::Image& image, const engine::UiBox& box, engine::Color colour,
                   bool outline);

    GlTextPainter& text_;
    GlCanvas& canvas_;
    std::vector<engine::UiElement> elements_;
    std::vector<std::pair<const engine::Image*, const engine::Button*>> graphics_;
    std::vector<engine::Vec2> fan_;
};

}  // namespace app
