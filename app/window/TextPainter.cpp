/*
 * Lays text out into textures, caches the result and draws it scaled, turned and tinted. A draw or
 * measure call rounds the font size to a step, converts widths to pixels of that step and asks
 * layoutFor for a layout, which build fills on a miss. Position, exact size, base colour and fade
 * are applied in drawLayout, so changing them within one size step can reuse the textures. Layouts
 * own their textures, and each use stamps them with the current frame number; endFrame advances
 * that number and must run once a frame for unused ones to be freed.
 */
#include "app/window/TextPainter.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "app/window/FontCache.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBox.h"

namespace app {

using engine::Color;
using engine::TextAlign;
using engine::Vec2;

namespace {

// Layouts nobody drew for this many frames are freed, and never more than this many are kept.
constexpr unsigned long KeepFrames = 120;
// Above this count endFrame also frees whatever was not used in the frame just ended.
constexpr std::size_t MaxLayouts = 600;
// Font sizes come in steps of this ratio.
constexpr float SizeStep = 1.08f;
// A wrap width meaning no wrapping; build also skips horizontal alignment for it.
constexpr int Unbounded = 1 << 20;
// The label's own colour, decided when drawn so that colour changes need no new layout.
constexpr Color BaseColour{-1, -1, -1, -1};

// The low three bits hold the style and the alignment sits above them. Bold rich text with
// alignment 4 is 1 + 4 + 32 = 37, and build gets the 4 back as 37 >> 3.
constexpr int FlagBold = 1, FlagItalic = 2, FlagRich = 4, AlignShift = 3;

int alignIndex(TextAlign a) {
    return static_cast<int>(a);
}
// Treats the alignment number as a cell in rows of three: the column gives 0, 0.5 or 1 of the free
// width, and verticalShare takes the row the same way. Number 5 is column 2, row 1: right edge,
// middle height.
float horizontalShare(TextAlign a) {
    return static_cast<float>(alignIndex(a) % 3) * 0.5f;
}
float verticalShare(TextAlign a) {
    return static_cast<float>(alignIndex(a) / 3) * 0.5f;
}

// Rounds to the nearest power of the step ratio, then to a whole font size within the cache's
// limits. Without clamping, 21 pixels falls on step 40, about 21.7, and becomes 22. Callers make
// up the difference by scaling by 21/22.
int ladderSize(float pixels) {
    const float step = std::log(SizeStep);
    const float k = std::round(std::log(std::max(pixels, 1.0f)) / step);
    return std::clamp(static_cast<int>(std::lround(std::exp(k * step))), FontCache::MinSize,
                      FontCache::MaxSize);
}

// Multiplying after each value makes the order count, and the unsigned overflow is well defined.
// Different texts can still share a key, so layoutFor compares the stored fields as well.
std::uint64_t hashOf(std::string_view text, int pixels, int wrap, int flags) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    for (unsigned char c : text) mix(c);
    mix(static_cast<std::uint64_t>(pixels) << 1);
    mix(static_cast<std::uint64_t>(wrap) << 2);
    mix(static_cast<std::uint64_t>(flags) << 3);
    return h;
}

float textWidth(TTF_Font* font, const std::string& text) {
    if (!font || text.empty()) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return static_cast<float>(w);
}

// Screen position of a point given in a box's own pixels from its top left.
Vec2 boxToScreen(const engine::UiBox& box, Vec2 local) {
    const Vec2 p = local - box.size * 0.5f;
    const float a = box.angle * engine::Deg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    return {box.center.x + p.x * c - p.y * s, box.center.y + p.x * s + p.y * c};
}

}  // namespace

TextPainter::TextPainter(FontCache& fonts, SDL_Renderer* renderer)
    : fonts_(fonts), renderer_(renderer) {}

// The textures belong to the renderer, so it must still exist at this point.
TextPainter::~TextPainter() {
    for (auto& [key, layout] : layouts_) release(layout);
}

// Clearing the list with the textures leaves no dangling pointers, so the layout can be built
// again or released twice.
void TextPainter::release(Layout& layout) {
    for (Piece& p : layout.pieces)
        if (p.texture) SDL_DestroyTexture(p.texture);
    layout.pieces.clear();
}

TextPainter::Layout& TextPainter::layoutFor(std::string_view text, int pixels, int wrap, int flags,
                                            float baseSize) {
    const std::uint64_t key = hashOf(text, pixels, wrap, flags);
    auto it = layouts_.find(key);
    if (it != layouts_.end()) {
        Layout& l = it->second;
        if (l.text == text && l.pixels == pixels && l.wrap == wrap && l.flags == flags) {
            // Stamping on a hit keeps the layout alive through the next endFrame.
            l.lastFrame = frame_;
            return l;
        }
        release(l);  // a hash collision: this key now holds the new text
    } else {
        it = layouts_.emplace(key, Layout{}).first;
    }
    Layout& l = it->second;
    l.text.assign(text);
    l.pixels = pixels;
    l.wrap = wrap;
    l.flags = flags;
    l.lastFrame = frame_;
    build(l, baseSize);
    return l;
}

// Works in two passes: the first breaks the runs into lines and pieces with known x positions, the
// second finds each line's height and makes the textures. The text, size, wrap and flags must be
// set beforehand.
void TextPainter::build(Layout& l, float baseSize) {
    const bool bold = l.flags & FlagBold, italic = l.flags & FlagItalic;
    const TextAlign align = static_cast<TextAlign>(l.flags >> AlignShift);
    std::vector<engine::TextRun> runs;
    if (l.flags & FlagRich)
        runs =
            engine::RichText::parse(l.text, engine::TextStyle{BaseColour, bold, italic, baseSize});
    else if (!l.text.empty())
        runs.push_back({l.text, BaseColour, bold, italic, baseSize});

    // Pixels per unit of label font size. With a base of 20 laid out at 22 pixels the factor is
    // 1.1, so a run of size 40 gets a 44 pixel font.
    const float toPixels = static_cast<float>(l.pixels) / std::max(baseSize, 1e-3f);
    TTF_Font* baseFont = fonts_.font(FontCache::faceFor(bold, italic), l.pixels);

    struct Pending {
        std::string text;
        TTF_Font* font;
        Color colour;
        float x;
    };
    struct Line {
        std::vector<Pending> pieces;
        float width = 0;  // without trailing spaces
    };
    std::vector<Line> lines(1);
    float x = 0;
    int lastRun = -1;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const engine::TextRun& run = runs[r];
        TTF_Font* font = fonts_.font(FontCache::faceFor(run.bold, run.italic),
                                     static_cast<int>(std::lround(run.size * toPixels)));
        std::string_view rest = run.text;
        while (!rest.empty()) {
            if (rest.front() == '\n') {
                lines.emplace_back();
                x = 0;
                lastRun = -1;
                rest.remove_prefix(1);
                continue;
            }
            // A word and the spaces after it.
            std::size_t end = rest.find_first_of(" \n");
            if (end == std::string_view::npos) end = rest.size();
            // The word may be empty when the rest starts with spaces, but the spaces are then
            // consumed, so each pass moves forward.
            std::size_t spaces = end;
            while (spaces < rest.size() && rest[spaces] == ' ') ++spaces;
            const std::string word(rest.substr(0, end));
            const std::string token(rest.substr(0, spaces));
            rest.remove_prefix(spaces);

            const float wordWidth = textWidth(font, word);
            // Spaces after the word do not count towards the limit. With wrap 100 and x at 60, a
            // word 40 wide still fits. The x > 0 test keeps a word wider than the whole line on a
            // line of its own, overflowing it, rather than leaving an empty line before it.
            if (x > 0 && x + wordWidth > static_cast<float>(l.wrap)) {
                lines.emplace_back();
                x = 0;
                lastRun = -1;
            }
            Line& line = lines.back();
            // Words of one run on one line are joined into a single piece, which needs only one
            // texture. A line break resets lastRun, so the run starts a new piece there.
            if (lastRun == static_cast<int>(r) && !line.pieces.empty())
                line.pieces.back().text += token;
            else
                line.pieces.push_back({token, font, run.color, x});
            lastRun = static_cast<int>(r);
            line.width = x + wordWidth;
            x += textWidth(font, token);
        }
    }

    l.pieces.clear();
    l.width = 0;
    float y = 0;
    // Without a real right edge there is nothing to align to; half of the unbounded width would
    // push the text far off screen.
    const float share = l.wrap >= Unbounded ? 0 : horizontalShare(align);
    for (const Line& line : lines) {
        // Starting from the base font gives an empty line its height. Larger runs then raise the
        // ascent and line skip for the whole line.
        int ascent = baseFont ? TTF_FontAscent(baseFont) : l.pixels;
        int skip = baseFont ? TTF_FontLineSkip(baseFont) : l.pixels;
        for (const Pending& p : line.pieces)
            if (p.font) {
                ascent = std::max(ascent, TTF_FontAscent(p.font));
                skip = std::max(skip, TTF_FontLineSkip(p.font));
            }
        const float offset = (static_cast<float>(l.wrap) - line.width) * share;
        for (const Pending& p : line.pieces) {
            if (!p.font) continue;
            // Trailing spaces are not drawn; they only move what follows.
            std::string shown = p.text;
            while (!shown.empty() && shown.back() == ' ') shown.pop_back();
            if (shown.empty()) continue;
            // Rendered in white because the colour modulation at draw time multiplies: white takes
            // on exactly the tint.
            SDL_Surface* s =
                TTF_RenderUTF8_Blended(p.font, shown.c_str(), SDL_Color{255, 255, 255, 255});
            if (!s) continue;
            SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
            const float w = static_cast<float>(s->w), h = static_cast<float>(s->h);
            // The surface is freed whether or not the texture was made, so its size is read first.
            SDL_FreeSurface(s);
            if (!t) continue;
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            // Glyphs are drawn a little scaled (sizes go in steps): filtered, they stay smooth.
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            // Lowers a piece by the difference in ascent so that all pieces share a baseline: with
            // a line ascent of 32, a font of ascent 20 starts 12 pixels down.
            l.pieces.push_back({t, offset + p.x,
                                y + static_cast<float>(ascent - TTF_FontAscent(p.font)), w, h,
                                p.colour});
        }
        l.width = std::max(l.width, line.width);
        // Overwritten for each line, so the caret ends up after the last one. There is always at
        // least one line, which gives empty text a caret position too.
        l.caretX = offset + line.width;
        l.caretY = y;
        l.caretH = static_cast<float>(skip);
        y += static_cast<float>(skip);
    }
    l.height = y;
}

void TextPainter::drawLayout(const Layout& l, const engine::UiBox& box, float scale,
                             TextAlign align, Color base, float alpha, bool caret) {
    // Vertical alignment is worked out here because the box height is not part of the cache key; a
    // change of height needs no new layout.
    const float y0 = (box.size.y - l.height * scale) * verticalShare(align);
    const bool turned = std::fabs(box.angle) > 0.01f;
    for (const Piece& p : l.pieces) {
        const Color c = p.colour.r < 0 ? base : p.colour;
        // Tint and alpha stay set on a cached texture, so they are set again before each copy.
        SDL_SetTextureColorMod(p.texture, static_cast<Uint8>(engine::clamp01(c.r) * 255),
                               static_cast<Uint8>(engine::clamp01(c.g) * 255),
                               static_cast<Uint8>(engine::clamp01(c.b) * 255));
        SDL_SetTextureAlphaMod(p.texture, static_cast<Uint8>(engine::clamp01(c.a * alpha) * 255));
        const float w = p.w * scale, h = p.h * scale;
        // SDL turns a texture about the middle of its rectangle. That middle is therefore moved to
        // its turned place first, and the piece then spins on the spot.
        const Vec2 centre = boxToScreen(box, {p.x * scale + w * 0.5f, y0 + p.y * scale + h * 0.5f});
        const SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
        if (turned)
            SDL_RenderCopyExF(renderer_, p.texture, nullptr, &dst, box.angle, nullptr,
                              SDL_FLIP_NONE);
        else
            SDL_RenderCopyF(renderer_, p.texture, nullptr, &dst);
    }
    if (caret) {
        // Both ends go through boxToScreen so that the caret leans with a turned box. It takes the
        // label's own colour, whatever the last run's colour is.
        const Vec2 top = boxToScreen(box, {l.caretX * scale + 1, y0 + l.caretY * scale});
        const Vec2 bottom =
            boxToScreen(box, {l.caretX * scale + 1, y0 + (l.caretY + l.caretH) * scale});
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(engine::clamp01(base.r) * 255),
                               static_cast<Uint8>(engine::clamp01(base.g) * 255),
                               static_cast<Uint8>(engine::clamp01(base.b) * 255),
                               static_cast<Uint8>(engine::clamp01(base.a * alpha) * 255));
        SDL_RenderDrawLineF(renderer_, top.x, top.y, bottom.x, bottom.y);
    }
}

void TextPainter::drawLabel(const engine::TextLabel& label, const engine::UiBox& box, float alpha,
                            bool caret) {
    const float base = label.fontSize();
    const float pixels = base * box.scale.y;
    // Empty text goes on only for the sake of its caret. The size check also keeps the scale below
    // from being zero.
    if (pixels < 1 || alpha <= 0 || (label.text().empty() && !caret)) return;
    const int q = ladderSize(pixels);
    const float scale = pixels / static_cast<float>(q);
    // Converts the box width to layout pixels. At 21 pixels drawn from size 22, a box 210 wide
    // wraps at 220. If size and width grow together within one step, the result stays the same and
    // the cached layout is found again.
    const int wrap = std::max(1, static_cast<int>(std::lround(box.size.x / scale)));
    const int flags = (label.bold() ? FlagBold : 0) | (label.italic() ? FlagItalic : 0) |
                      (label.richText() ? FlagRich : 0) |
                      (alignIndex(label.alignment()) << AlignShift);
    const Layout& l = layoutFor(label.text(), q, wrap, flags, base);
    drawLayout(l, box, scale, label.alignment(), label.color(), alpha, caret);
}

void TextPainter::drawLine(std::string_view text, Vec2 topLeft, float pixels, Color colour,
                           bool bold) {
    if (text.empty() || pixels < 1) return;
    const int q = ladderSize(pixels);
    const float scale = pixels / static_cast<float>(q);
    // Passing the stepped size as the base makes the factor in build exactly 1. A newline in the
    // text still starts another line.
    const Layout& l = layoutFor(text, q, Unbounded, bold ? FlagBold : 0, static_cast<float>(q));
    engine::UiBox box;
    box.size = {l.width * scale, l.height * scale};
    // The box is made just as large as the text and centred so that its top left falls on the
    // given point.
    box.center = topLeft + box.size * 0.5f;
    drawLayout(l, box, scale, TextAlign::UpperLeft, colour, 1, false);
}

Vec2 TextPainter::measureLine(std::string_view text, float pixels, bool bold) {
    if (text.empty() || pixels < 1) return {};
    const int q = ladderSize(pixels);
    const float scale = pixels / static_cast<float>(q);
    // Builds the same layout under the same key as drawLine, so drawing the text afterwards finds
    // it ready. Measuring also counts as use.
    const Layout& l = layoutFor(text, q, Unbounded, bold ? FlagBold : 0, static_cast<float>(q));
    return {l.width * scale, l.height * scale};
}

void TextPainter::endFrame() {
    ++frame_;
    const bool crowded = layouts_.size() > MaxLayouts;
    for (auto it = layouts_.begin(); it != layouts_.end();) {
        // A layout used in the frame just ended has an idle count of 1, so even a crowded cache
        // keeps it. Otherwise it goes after 120 frames without use.
        const unsigned long idle = frame_ - it->second.lastFrame;
        if (idle > KeepFrames || (crowded && idle > 1)) {
            release(it->second);
            it = layouts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace app
