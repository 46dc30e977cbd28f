/*
 * Turns text into glyph quads in layout pixels, keeps them under a hash, and draws them scaled and
 * turned into a box. Labels, single lines and measuring share one route: a size from the ladder, a
 * lookup in layoutFor, and a call to build where the stored entry does not fit. The quads hold
 * atlas coordinates, so a layout is good for one atlas generation. References handed out by
 * layoutFor point into the cache and must not be kept across endFrame, which advances the frame
 * count and erases idle entries.
 */
#include "app/window/GlTextPainter.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "app/window/FontCache.h"
#include "app/window/GlCanvas.h"
#include "app/window/GlyphAtlas.h"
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
constexpr std::size_t MaxLayouts = 600;
// Font sizes come in steps of this ratio.
constexpr float SizeStep = 1.08f;
// A wrap width of 1048576 pixels stands for no wrapping. build tests for it to leave out the
// alignment offset, which would otherwise push a centred line about half a million pixels to the
// right.
constexpr int Unbounded = 1 << 20;
// The label's own colour, decided when drawn so that colour changes need no new layout.
constexpr Color BaseColour{-1, -1, -1, -1};

// Bits 0 to 2 hold the style and the alignment sits above them, so it comes back with a plain
// shift. Bold with alignment index 4 is 1 | (4 << 3) = 33.
constexpr int FlagBold = 1, FlagItalic = 2, FlagRich = 4, AlignShift = 3;

int alignIndex(TextAlign a) {
    return static_cast<int>(a);
}
// Relies on the enum running row by row with three columns. Index 5 gives column 5 % 3 = 2, a
// share of 1, and row 5 / 3 = 1, a share of 0.5.
float horizontalShare(TextAlign a) {
    return static_cast<float>(alignIndex(a) % 3) * 0.5f;
}
float verticalShare(TextAlign a) {
    return static_cast<float>(alignIndex(a) / 3) * 0.5f;
}

int ladderSize(float pixels) {
    const float step = std::log(SizeStep);
    const float k = std::round(std::log(std::max(pixels, 1.0f)) / step);
    return std::clamp(static_cast<int>(std::lround(std::exp(k * step))), FontCache::MinSize,
                      FontCache::MaxSize);
}

// The result need not be unique, since layoutFor compares the stored text and numbers before it
// trusts an entry.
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

// Screen position of a point given in a box's own pixels from its top left.
Vec2 boxToScreen(const engine::UiBox& box, Vec2 local) {
    // Turns about the centre with y growing downward. In a 100 by 40 box at 90 degrees, the local
    // point (100, 20) is (50, 0) from the centre and lands 50 below it.
    const Vec2 p = local - box.size * 0.5f;
    const float a = box.angle * engine::Deg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    return {box.center.x + p.x * c - p.y * s, box.center.y + p.x * s + p.y * c};
}

int flagsOf(const engine::TextLabel& label) {
    return (label.bold() ? FlagBold : 0) | (label.italic() ? FlagItalic : 0) |
           (label.richText() ? FlagRich : 0) | (alignIndex(label.alignment()) << AlignShift);
}

}  // namespace

// Keeps references, so all three objects must outlive the painter.
GlTextPainter::GlTextPainter(FontCache& fonts, GlyphAtlas& atlas, GlCanvas& canvas)
    : fonts_(fonts), atlas_(atlas), canvas_(canvas) {}

GlTextPainter::Layout& GlTextPainter::layoutFor(std::string_view text, int pixels, int wrap,
                                                int flags, float baseSize) {
    const std::uint64_t key = hashOf(text, pixels, wrap, flags);
    auto it = layouts_.find(key);
    if (it == layouts_.end()) it = layouts_.emplace(key, Layout{}).first;
    Layout& l = it->second;
    // Marked before the match is tested, so hits, rebuilds and mere measuring all count as use for
    // endFrame.
    l.lastFrame = frame_;
    // A hash collision, or an atlas that started again: this key is laid out anew.
    if (l.generation == atlas_.generation() && l.text == text && l.pixels == pixels &&
        l.wrap == wrap && l.flags == flags)
        return l;
    l.text.assign(text);
    l.pixels = pixels;
    l.wrap = wrap;
    l.flags = flags;
    build(l, baseSize);
    return l;
}

// Works in two passes: the first breaks the runs into lines, the second places glyphs. Alignment
// needs a line's final width and the baseline needs its tallest font, and neither is known until
// the line is complete.
void GlTextPainter::build(Layout& l, float baseSize) {
    const bool bold = l.flags & FlagBold, italic = l.flags & FlagItalic;
    const TextAlign align = static_cast<TextAlign>(l.flags >> AlignShift);
    std::vector<engine::TextRun> runs;
    if (l.flags & FlagRich)
        runs =
            engine::RichText::parse(l.text, engine::TextStyle{BaseColour, bold, italic, baseSize});
    else if (!l.text.empty())
        runs.push_back({l.text, BaseColour, bold, italic, baseSize});

    // Run sizes are in the label's units. With a base size of 20 laid out at 30 pixels, a run of
    // size 40 gets a 60 pixel font. The lower bound prevents a division by zero.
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
    // Starting with one line gives empty text a height and a caret position.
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
            std::size_t spaces = end;
            while (spaces < rest.size() && rest[spaces] == ' ') ++spaces;
            const std::string_view word = rest.substr(0, end);
            const std::string_view token = rest.substr(0, spaces);
            rest.remove_prefix(spaces);

            // The word is measured without its spaces, so spaces hanging over the edge do not
            // cause a break. With a wrap of 100 and x at 70, a word of 30 still fits. A word wider
            // than the wrap stays whole, and the x > 0 test keeps it from leaving an empty line
            // before it.
            const float wordWidth = atlas_.measure(font, word);
            if (x > 0 && x + wordWidth > static_cast<float>(l.wrap)) {
                lines.emplace_back();
                x = 0;
                lastRun = -1;
            }
            Line& line = lines.back();
            // Words of one run on one line join into a single piece, so kerning carries on across
            // the spaces.
            if (lastRun == static_cast<int>(r) && !line.pieces.empty())
                line.pieces.back().text += token;
            else
                line.pieces.push_back({std::string(token), font, run.color, x});
            lastRun = static_cast<int>(r);
            line.width = x + wordWidth;
            x += atlas_.measure(font, token);
        }
    }

    // Noted before any glyph is fetched, so that a restart of the atlas during the loop shows up
    // in the comparison at the end. Setting 0 there makes the next lookup build again.
    l.generation = atlas_.generation();
    l.glyphs.clear();
    l.width = 0;
    float y = 0;
    const float share = l.wrap >= Unbounded ? 0 : horizontalShare(align);
    for (const Line& line : lines) {
        // The base font sets the least height, which also gives blank lines their space; larger
        // runs raise it.
        int ascent = baseFont ? TTF_FontAscent(baseFont) : l.pixels;
        int skip = baseFont ? TTF_FontLineSkip(baseFont) : l.pixels;
        for (const Pending& p : line.pieces)
            if (p.font) {
                ascent = std::max(ascent, TTF_FontAscent(p.font));
                skip = std::max(skip, TTF_FontLineSkip(p.font));
            }
        // A 120 wide line in a wrap of 200 moves 40 to the right when centred.
        const float offset = (static_cast<float>(l.wrap) - line.width) * share;
        for (const Pending& p : line.pieces) {
            if (!p.font) continue;
            // Lines up the baselines: where the line's ascent is 30, a font with an ascent of 20
            // starts 10 lower.
            const float top = y + static_cast<float>(ascent - TTF_FontAscent(p.font));
            float pen = offset + p.x;
            char32_t previous = 0;
            std::string_view rest = p.text;
            while (!rest.empty()) {
                const char32_t cp = GlyphAtlas::nextCodepoint(rest);
                pen += atlas_.kerning(p.font, previous, cp);
                const GlyphAtlas::Glyph& g = atlas_.glyph(p.font, cp);
                if (g.width > 0)
                    l.glyphs.push_back(
                        {pen + g.left, top, g.width, g.height, g.u0, g.v0, g.u1, g.v1, p.colour});
                pen += g.advance;
                previous = cp;
            }
        }
        l.width = std::max(l.width, line.width);
        // Overwritten line by line, so the caret ends up on the last one.
        l.caretX = offset + line.width;
        l.caretY = y;
        l.caretH = static_cast<float>(skip);
        y += static_cast<float>(skip);
    }
    l.height = y;
    // Glyphs drawn while laying out may have filled the atlas and started it again.
    if (l.generation != atlas_.generation()) l.generation = 0;
}

void GlTextPainter::drawLayout(const Layout& l, const engine::UiBox& box, float scale,
                               TextAlign align, Color base, float alpha, bool caret) {
    // Text 40 high in a box of 100 starts at 30 when centred; text taller than its box gets a
    // negative start and sticks out on both sides.
    const float y0 = (box.size.y - l.height * scale) * verticalShare(align);
    for (const GlyphQuad& q : l.glyphs) {
        Color c = q.colour.r < 0 ? base : q.colour;
        c.a = engine::clamp01(c.a * alpha);
        const float x = q.x * scale, y = y0 + q.y * scale, w = q.w * scale, h = q.h * scale;
        const Vec2 corners[4] = {boxToScreen(box, {x, y}), boxToScreen(box, {x + w, y}),
                                 boxToScreen(box, {x + w, y + h}), boxToScreen(box, {x, y + h})};
        canvas_.quad(corners, q.u0, q.v0, q.u1, q.v1, c);
    }
    if (caret) {
        const Vec2 top = boxToScreen(box, {l.caretX * scale + 1, y0 + l.caretY * scale});
        const Vec2 bottom =
            boxToScreen(box, {l.caretX * scale + 1, y0 + (l.caretY + l.caretH) * scale});
        canvas_.line(top, bottom, 1, Color{base.r, base.g, base.b, base.a * alpha});
    }
}

void GlTextPainter::drawLabel(const engine::TextLabel& label, const engine::UiBox& box,
                              float alpha, bool caret) {
    const float base = label.fontSize();
    const float pixels = base * box.scale.y;
    if (pixels < 1 || alpha <= 0 || (label.text().empty() && !caret)) return;
    const int q = ladderSize(pixels);
    const float scale = pixels / static_cast<float>(q);
    // The wrap is in ladder pixels, so the box width is divided by the scale. A 210 wide box at 21
    // pixels and a 220 wide one at 22 both give size 22 and wrap 220, and so share a layout.
    const int wrap = std::max(1, static_cast<int>(std::lround(box.size.x / scale)));
    const Layout& l = layoutFor(label.text(), q, wrap, flagsOf(label), base);
    drawLayout(l, box, scale, label.alignment(), label.color(), alpha, caret);
}

void GlTextPainter::drawLine(std::string_view text, Vec2 topLeft, float pixels, Color colour,
                             bool bold) {
    if (text.empty() || pixels < 1) return;
    const int q = ladderSize(pixels);
    const float scale = pixels / static_cast<float>(q);
    // Passing the ladder size as base size makes the run exactly that many pixels high.
    // measureLine builds the same key, so measuring and then drawing a line lays it out once.
    const Layout& l = layoutFor(text, q, Unbounded, bold ? FlagBold : 0, static_cast<float>(q));
    engine::UiBox box;
    box.size = {l.width * scale, l.height * scale};
    box.center = topLeft + box.size * 0.5f;
    drawLayout(l, box, scale, TextAlign::UpperLeft, colour, 1, false);
}

Vec2 GlTextPainter::measureLine(std::string_view text, float pixels, bool bold) {
    if (text.empty() || pixels < 1) return {};
    const int q = ladderSize(pixels);
    const float scale = pixels / static_cast<float>(q);
    const Layout& l = layoutFor(text, q, Unbounded, bold ? FlagBold : 0, static_cast<float>(q));
    return {l.width * scale, l.height * scale};
}

void GlTextPainter::endFrame() {
    // Advanced first, so a layout used in the frame just ended has an idle count of 1. When
    // crowded, the layouts with a higher count go at once and those in use stay.
    ++frame_;
    const bool crowded = layouts_.size() > MaxLayouts;
    for (auto it = layouts_.begin(); it != layouts_.end();) {
        const unsigned long idle = frame_ - it->second.lastFrame;
        if (idle > KeepFrames || (crowded && idle > 1))
            it = layouts_.erase(it);
        else
            ++it;
    }
}

}  // namespace app
