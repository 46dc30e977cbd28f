/*
 * Renders glyphs on demand into a CPU copy of the atlas and uploads the changed rows when the
 * texture is bound. A lookup that misses draws the glyph, finds it a place, copies its pixels and
 * widens the dirty range that the next bind sends. Measuring uses the same lookup, so it too can
 * fill the atlas and wipe it, which makes earlier texture coordinates stale.
 */
#include "app/window/GlyphAtlas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>

namespace app {

namespace {
// Empty pixels kept right of and below each glyph, so linear filtering does not pick up a
// neighbour.
constexpr int Padding = 1;
constexpr int WhiteSide = 4;
constexpr char32_t Replacement = 0xFFFD;
}  // namespace

GlyphAtlas::GlyphAtlas() : pixels_(static_cast<std::size_t>(Side) * Side * 4) {
    clear();
}

GlyphAtlas::~GlyphAtlas() {
    release();
}

// Calling it again replaces the texture but keeps the pixels and places, so coordinates handed out
// earlier stay valid.
bool GlyphAtlas::init(const GlApi& gl, std::string& error) {
    release();
    gl_ = &gl;
    gl.GenTextures(1, &texture_);
    gl.BindTexture(GL_TEXTURE_2D, texture_);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Side, Side, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Glyphs are drawn a little scaled (sizes go in steps): filtered, they stay smooth.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (gl.GetError() != GL_NO_ERROR) {
        error = "the driver refused the glyph texture";
        release();
        return false;
    }
    // Everything placed so far goes up with the first bind.
    dirtyTop_ = 0;
    dirtyBottom_ = Side;
    return true;
}

void GlyphAtlas::release() {
    if (gl_ && texture_) gl_->DeleteTextures(1, &texture_);
    texture_ = 0;
    gl_ = nullptr;
}

void GlyphAtlas::clear() {
    glyphs_.clear();
    std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
    // The white corner; its middle is sampled so filtering never reaches a glyph.
    for (int y = 0; y < WhiteSide; ++y)
        std::memset(&pixels_[static_cast<std::size_t>(y) * Side * 4], 255, WhiteSide * 4);
    whiteUv_ = (WhiteSide * 0.5f) / Side;
    penX_ = WhiteSide + Padding;
    penY_ = 0;
    rowHeight_ = WhiteSide;
    ++generation_;
    dirtyTop_ = 0;
    dirtyBottom_ = Side;
}

// Fills rows from left to right, each as tall as its tallest glyph. With the pen at x = 2000, a
// glyph 60 wide needs 2061 pixels of 2048 and opens a new row. On false the pen may already have
// moved; the caller's clear resets it.
bool GlyphAtlas::place(int w, int h, int& x, int& y) {
    if (w + Padding > Side || h + Padding > Side) return false;
    if (penX_ + w + Padding > Side) {
        penX_ = 0;
        penY_ += rowHeight_ + Padding;
        rowHeight_ = 0;
    }
    if (penY_ + h + Padding > Side) return false;
    x = penX_;
    y = penY_;
    penX_ += w + Padding;
    rowHeight_ = std::max(rowHeight_, h);
    return true;
}

// The reference holds until a later call finds the atlas full and clears it; plain insertions do
// not move map elements.
const GlyphAtlas::Glyph& GlyphAtlas::glyph(TTF_Font* font, char32_t cp) {
    const Key key{font, cp};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0)
        g.advance = static_cast<float>(advance);
    SDL_Surface* drawn = maxx > minx ? TTF_RenderGlyph32_Blended(font, cp, {255, 255, 255, 255})
                                     : nullptr;
    // RGBA32 means the bytes R, G, B, A in that order on any machine, as GL_RGBA with unsigned
    // bytes expects.
    SDL_Surface* s = drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (drawn) SDL_FreeSurface(drawn);
    if (s) {
        int x = 0, y = 0;
        if (!place(s->w, s->h, x, y)) {
            // Full: start again. Text laid out before sees the new generation.
            clear();
            // Failing on an empty atlas means the glyph is too big. It is remembered without a
            // picture, so it is not rendered again at each use.
            if (!place(s->w, s->h, x, y)) {
                SDL_FreeSurface(s);
                return glyphs_.emplace(key, g).first->second;
            }
        }
        for (int row = 0; row < s->h; ++row)
            std::memcpy(&pixels_[(static_cast<std::size_t>(y + row) * Side + x) * 4],
                        static_cast<const std::uint8_t*>(s->pixels) + row * s->pitch,
                        static_cast<std::size_t>(s->w) * 4);
        dirtyTop_ = std::min(dirtyTop_, y);
        dirtyBottom_ = std::max(dirtyBottom_, y + s->h);
        g.width = static_cast<float>(s->w);
        g.height = static_cast<float>(s->h);
        g.u0 = static_cast<float>(x) / Side;
        g.v0 = static_cast<float>(y) / Side;
        g.u1 = static_cast<float>(x + s->w) / Side;
        g.v1 = static_cast<float>(y + s->h) / Side;
        // SDL_ttf starts a rendered string at its leftmost ink when that lies left of the pen.
        g.left = static_cast<float>(std::min(0, minx));
        SDL_FreeSurface(s);
    }
    return glyphs_.emplace(key, g).first->second;
}

float GlyphAtlas::kerning(TTF_Font* font, char32_t previous, char32_t cp) const {
    if (!previous) return 0;
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, previous, cp));
}

float GlyphAtlas::measure(TTF_Font* font, std::string_view text) {
    if (!font) return 0;
    float x = 0;
    char32_t previous = 0;
    while (!text.empty()) {
        const char32_t cp = nextCodepoint(text);
        x += kerning(font, previous, cp) + glyph(font, cp).advance;
        previous = cp;
    }
    return x;
}

void GlyphAtlas::bind() {
    const GlApi& gl = *gl_;
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, texture_);
    // Top at Side and bottom at 0 mean nothing changed, and let the next glyph's min and max set
    // the range outright. Rows go up at full width: 10 to 34 sends 24 rows of 8192 bytes.
    if (dirtyTop_ < dirtyBottom_) {
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyTop_, Side, dirtyBottom_ - dirtyTop_, GL_RGBA,
                         GL_UNSIGNED_BYTE, &pixels_[static_cast<std::size_t>(dirtyTop_) * Side * 4]);
        dirtyTop_ = Side;
        dirtyBottom_ = 0;
    }
}

// The text must not be empty. Each call removes at least one byte, so a loop over a string ends.
char32_t GlyphAtlas::nextCodepoint(std::string_view& text) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || static_cast<std::size_t>(length) > text.size()) {
        text.remove_prefix(1);
        return Replacement;
    }
    // The mask keeps the payload bits of the lead byte. For C3 A9 it is 1F, giving 3, and the loop
    // then makes 3 << 6 | 29 = E9.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        // The byte that does not fit stays in the text and is read as the start of the next code
        // point.
        if ((byte(static_cast<std::size_t>(i)) & 0xC0) != 0x80) {
            text.remove_prefix(static_cast<std::size_t>(i));
            return Replacement;
        }
        cp = (cp << 6) | (byte(static_cast<std::size_t>(i)) & 0x3F);
    }
    text.remove_prefix(static_cast<std::size_t>(length));
    return cp;
}

}  // namespace app
