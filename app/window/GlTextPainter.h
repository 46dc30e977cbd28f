#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class TextLabel;
struct UiBox;
enum class TextAlign;
}  // namespace engine

namespace app {

class FontCache;
class GlCanvas;
class GlyphAtlas;

// Draws text labels: rich-text runs wrapped to the label's width, aligned, in the DejaVu faces,
// as glyph quads from the atlas. Laid-out text is kept under a key of its text and look, so a
// label that does not change costs a lookup a frame; entries unused for a while are freed. Font
// sizes go in small steps and the glyphs are scaled to the exact size, so a label being scaled
// by a tween does not lay itself out again every frame.
class GlTextPainter {
public:
    GlTextPainter(FontCache& fonts, GlyphAtlas& atlas, GlCanvas& canvas);

    // A label in its box, faded by `alpha`. With `caret`, a text cursor after the last glyph.
    void drawLabel(const engine::TextLabel& label, const engine::UiBox& box, float alpha,
                   bool caret = false);
    // One line of plain text with its top left at a screen point, `pixels` high.
    void drawLine(std::string_view text, engine::Vec2 topLeft, float pixels, engine::Color colour,
                  bool bold = false);
    // Width and height of such a line.
    engine::Vec2 measureLine(std::string_view text, float pixels, bool bold = false);

    // Once a frame: frees what has not been drawn for a while.
    void endFrame();
    std::size_t cachedLayouts() const { return layouts_.size(); }

private:
    struct GlyphQuad {
        float x = 0, y = 0, w = 0, h = 0;  // in layout pixels, from the block's top left
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        engine::Color colour;  // negative red: the label's own colour
    };
    struct Layout {
        std::string text;
        int pixels = 0;
        int wrap = 0;
        int flags = 0;
        unsigned generation = 0;  // of the atlas the quads point into
        std::vector<GlyphQuad> glyphs;
        float width = 0, height = 0;
        float caretX = 0, caretY = 0, caretH = 0;
        unsigned long lastFrame = 0;
    };

    Layout& layoutFor(std::string_view text, int pixels, int wrapPixels, int flags, float baseSize);
    void build(Layout& layout, float baseSize);
    void drawLayout(const Layout& layout, const engine::UiBox& box, float scale,
                    engine::TextAlign align, engine::Color base, float alpha, bool caret);

    FontCache& fonts_;
    GlyphAtlas& atlas_;
    GlCanvas& canvas_;
    std::unordered_map<std::uint64_t, Layout> layouts_;
    unsigned long frame_ = 1;
};

}  // namespace app
