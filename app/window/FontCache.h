#pragma once

#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {
class Log;
}

namespace app {

enum class FontFace { Regular, Bold, Italic, BoldItalic };

// The DejaVu Sans faces, opened per pixel size on first use and kept while used. A missing font
// file is said once in the log; text in that face is then not drawn, nothing else fails.
class FontCache {
public:
    static constexpr const char* DefaultDirectory = "/usr/share/fonts/truetype/dejavu";
    static constexpr int MinSize = 4;
    static constexpr int MaxSize = 512;

    explicit FontCache(engine::Log& log, std::string directory = DefaultDirectory);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    static FontFace faceFor(bool bold, bool italic);
    // Null when the face cannot be opened. The size is clamped to MinSize..MaxSize.
    TTF_Font* font(FontFace face, int pixelSize);
    // Whether SDL_ttf started.
    bool ready() const { return ready_; }

private:
    struct Entry {
        FontFace face;
        int size;
        TTF_Font* font;
        unsigned long lastUse;
    };
    std::string pathOf(FontFace face) const;

    engine::Log& log_;
    std::string directory_;
    bool ready_ = false;
    bool reported_[4] = {false, false, false, false};
    unsigned long uses_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace app
