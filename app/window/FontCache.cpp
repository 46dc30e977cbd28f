/*
 * Opens font files through SDL_ttf on demand and keeps them keyed by face and clamped pixel size.
 * A lookup scans the open entries and stamps a hit with a rising counter; a miss opens the file
 * and, once 48 fonts are open, closes the one with the lowest stamp. The cache owns the fonts, so
 * a caller must not close one, nor keep the pointer across later lookups that may evict it.
 */
#include "app/window/FontCache.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace app {

namespace {
// Enough for every size a screen shows at once; the least recently used goes beyond that.
constexpr std::size_t MaxOpenFonts = 48;

const char* fileOf(FontFace face) {
    switch (face) {
        case FontFace::Regular:
            return "DejaVuSans.ttf";
        case FontFace::Bold:
            return "DejaVuSans-Bold.ttf";
        case FontFace::Italic:
            return "DejaVuSans-Oblique.ttf";
        case FontFace::BoldItalic:
            return "DejaVuSans-BoldOblique.ttf";
    }
    return "DejaVuSans.ttf";
}
}  // namespace

FontCache::FontCache(engine::Log& log, std::string directory)
    : log_(log), directory_(std::move(directory)) {
    // TTF_Init counts its callers, so several caches (a window and an offscreen renderer) can
    // live side by side.
    ready_ = TTF_Init() == 0;
    if (!ready_) log_.error(std::string("Text cannot be drawn: ") + TTF_GetError());
}

FontCache::~FontCache() {
    // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    for (Entry& e : entries_) TTF_CloseFont(e.font);
    if (ready_) TTF_Quit();
}

FontFace FontCache::faceFor(bool bold, bool italic) {
    if (bold && italic) return FontFace::BoldItalic;
    if (bold) return FontFace::Bold;
    if (italic) return FontFace::Italic;
    return FontFace::Regular;
}

std::string FontCache::pathOf(FontFace face) const {
    return directory_ + "/" + fileOf(face);
}

TTF_Font* FontCache::font(FontFace face, int pixelSize) {
    if (!ready_) return nullptr;
    // Clamping before the search lets out-of-range sizes share an entry: 2 and 4 both find size 4.
    const int size = std::clamp(pixelSize, MinSize, MaxSize);
    ++uses_;
    for (Entry& e : entries_)
        if (e.face == face && e.size == size) {
            e.lastUse = uses_;
            return e.font;
        }
    const int f = static_cast<int>(face);
    // The flag is per face, not per size: after one failed open no new size of that face is tried,
    // while sizes already open are still found above.
    if (reported_[f]) return nullptr;
    TTF_Font* font = TTF_OpenFont(pathOf(face).c_str(), size);
    if (!font) {
        reported_[f] = true;
        log_.error("Font " + pathOf(face) + " cannot be opened (" + TTF_GetError() +
                   "); text in that face is not drawn");
        return nullptr;
    }
    if (entries_.size() >= MaxOpenFonts) {
        auto oldest =
            std::min_element(entries_.begin(), entries_.end(),
                             [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        TTF_CloseFont(oldest->font);
        entries_.erase(oldest);
    }
    entries_.push_back({face, size, font, uses_});
    return font;
}

}  // namespace app
