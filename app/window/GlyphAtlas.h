#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/window/GlApi.h"

typedef struct _TTF_Font TTF_Font;

namespace app {

// Every glyph the UI has drawn, rendered once by SDL2_ttf (white, with coverage in alpha) into
// one texture, beside a white corner that solid fills sample: the whole UI is one texture. When
// the texture is full it starts again empty and its generation grows, so laid-out text that
// holds places in it knows to lay itself out again. Glyphs are measured and placed without a
// GL context; the texture is made by init and filled at each bind.
class GlyphAtlas {
public:
    static constexpr int Side = 2048;

    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates
        float width = 0, height = 0;           // pixels; zero for blanks
        float left = 0;                        // from the pen to the picture's left edge
        float advance = 0;
    };

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    bool init(const GlApi& gl, std::string& error);
    void release();

    const Glyph& glyph(TTF_Font* font, char32_t codepoint);
    float kerning(TTF_Font* font, char32_t previous, char32_t codepoint) const;
    // Pen advance of a line of text in this font, kerning included.
    float measure(TTF_Font* font, std::string_view utf8);

    // Sends what changed to the texture and binds it to unit 0.
    void bind();
    // Texture coordinates of a white texel.
    float whiteU() const { return whiteUv_; }
    float whiteV() const { return whiteUv_; }
    unsigned generation() const { return generation_; }

    // The next code point of UTF-8 text, taken off its front; U+FFFD for a broken sequence.
    static char32_t nextCodepoint(std::string_view& text);

private:
    struct Key {
        TTF_Font* font;
        char32_t codepoint;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.font) ^ (static_cast<std::size_t>(k.codepoint) * 0x9E3779B1u);
        }
    };
    void clear();
    bool place(int w, int h, int& x, int& y);

    const GlApi* gl_ = nullptr;
    GLuint texture_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::unordered_map<Key, Glyph, KeyHash> glyphs_;
    int penX_ = 0, penY_ = 0, rowHeight_ = 0;
    int dirtyTop_ = Side, dirtyBottom_ = 0;
    float whiteUv_ = 0;
    unsigned generation_ = 1;
};

}  // namespace app
