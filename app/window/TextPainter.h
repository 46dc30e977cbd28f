#pragma once

#include <SDL2/SDL_render.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class TextLabel;
struct TextRun;
struct UiBox;
enum class TextAlign;
}  // namespace engine

namespace app {

class FontCache;

// Draws text labels: rich-text runs wrapped to the label's width, aligned, in the DejaVu faces.
// Laid-out text is kept as white glyph textures (tinted when drawn) under a key of its text and
// look, so a label that does not change costs a lookup a frame; entries unused for a while are
// freed. Font sizes go in small steps and the textures are scaled to the exact size, so a label
// being scaled by a tween does not lay itself out again every frame.
class TextPainter {
public:
    TextPainter(FontCache& fonts, SDL_Renderer* renderer);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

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
    struct Piece {
        SDL_Texture* texture = nullptr;
        float x = 0, y = 0, w = 0, h = 0;  // in layout pixels, from the block's top left
        engine::Color colour;              // negative red: the label's own colour
    };
    struct Layout {
        std::string text;
        int pixels = 0;
        int wrap = 0;
        int flags = 0;
        std::vector<Piece> pieces;
        float width = 0, height = 0;
        float caretX = 0, caretY = 0, caretH = 0;
        unsigned long lastFrame = 0;
    };

    Layout& layoutFor(std::string_view text, int pixels, int wrapPixels, int flags, float baseSize);
    void build(Layout& layout, float baseSize);
    void release(Layout& layout);
    void drawLayout(const Layout& layout, const engine::UiBox& box, float scale,
                    engine::TextAlign align, engine::Color base, float alpha, bool caret);

    FontCache& fonts_;
    SDL_Renderer* renderer_;
    std::unordered_map<std::uint64_t, Layout> layouts_;
    unsigned long frame_ = 1;
};

}  // namespace app
