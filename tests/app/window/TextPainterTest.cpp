/*
 * Draws labels through TextPainter into an off-screen picture and judges the result by counting
 * and locating bright pixels. Each draw clears the picture to black first, so a following ink()
 * sees only the latest label. Comparisons between two drawings stand in for exact pixel values,
 * which would depend on the font. The last two tests look past the picture, at the number of
 * cached layouts and at the errors in the log.
 */
#include "app/window/TextPainter.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/window/FontCache.h"
#include "engine/core/Log.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBox.h"

namespace {

using engine::Color;
using engine::TextAlign;
using engine::Vec2;

// Draws labels into a black software-rendered picture and measures the ink.
class TextPainterTest : public ::testing::Test {
protected:
    static constexpr int W = 400, H = 300;

    TextPainterTest() {
        log.setEcho(false);
        log.setRecording(true);
        // RGBA32 puts the bytes in memory as red, green, blue, alpha on either byte order, which
        // ink() relies on when it reads p[0] as red.
        surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        fonts = std::make_unique<app::FontCache>(log);
        text = std::make_unique<app::TextPainter>(*fonts, renderer);
    }
    ~TextPainterTest() override {
        // Teardown runs against construction: the painter was built on the fonts and the renderer,
        // and the renderer draws into the surface, so the surface goes last.
        text.reset();
        fonts.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    // A box in the middle of the picture: a width of 380 spans x from 10 to 390.
    engine::UiBox box(Vec2 size) const {
        engine::UiBox b;
        b.center = {W / 2.0f, H / 2.0f};
        b.size = size;
        return b;
    }
    void draw(const engine::TextLabel& label, const engine::UiBox& b) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        text->drawLabel(label, b, 1);
        // SDL may batch draw calls, and ink() reads the surface's memory directly, so the batch
        // has to be carried out first.
        SDL_RenderFlush(renderer);
    }
    struct Ink {
        int pixels = 0, red = 0, white = 0;
        // Start values for an empty picture: any inked row lowers top and raises bottom. With no
        // ink, bottom - top is -1 - 300 = -301.
        int top = H, bottom = -1;
        float meanX = 0;
    };
    Ink ink() const {
        Ink k;
        const auto* px = static_cast<const Uint8*>(surface->pixels);
        long sumX = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // Rows are pitch bytes apart, which may be more than W * 4.
                const Uint8* p = px + y * surface->pitch + x * 4;
                // Skips the background and the faintest edges of smoothed glyphs.
                if (p[0] + p[1] + p[2] < 120) continue;
                ++k.pixels;
                sumX += x;
                k.top = std::min(k.top, y), k.bottom = std::max(k.bottom, y);
                // Pixels blended at a glyph's edge may count as neither red nor white, so the two
                // need not add up to pixels.
                if (p[0] > 150 && p[1] < 60 && p[2] < 60) ++k.red;
                if (p[0] > 150 && p[1] > 150 && p[2] > 150) ++k.white;
            }
        k.meanX = k.pixels ? static_cast<float>(sumX) / static_cast<float>(k.pixels) : 0;
        return k;
    }
    // Labels are components, which do not move: each lives on the heap.
    static std::unique_ptr<engine::TextLabel> label(std::string s,
                                                    TextAlign a = TextAlign::MiddleCenter) {
        auto l = std::make_unique<engine::TextLabel>(std::move(s));
        l->setColor(Color::white());
        l->setFontSize(20);
        l->setAlignment(a);
        return l;
    }

    // Declared before the fonts that were given it, so it is destroyed after them.
    engine::Log log;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<app::FontCache> fonts;
    std::unique_ptr<app::TextPainter> text;
};

TEST_F(TextPainterTest, LongTextWrapsToTheBoxWidth) {
    const auto l = label("the quick brown fox jumps over the lazy dog again and again");
    draw(*l, box({380, 200}));
    const Ink wide = ink();
    draw(*l, box({120, 280}));
    const Ink narrow = ink();
    // Without ink both heights would be -301, and -301 > -602 would let the next check pass on a
    // blank picture.
    ASSERT_GT(wide.pixels, 0);
    EXPECT_GT(narrow.bottom - narrow.top, 2 * (wide.bottom - wide.top));
}

TEST_F(TextPainterTest, AlignmentPlacesTheTextInItsBox) {
    // The temporary label lives until the end of the full expression, so it outlasts the draw.
    draw(*label("left", TextAlign::MiddleLeft), box({380, 100}));
    const float left = ink().meanX;
    draw(*label("right", TextAlign::MiddleRight), box({380, 100}));
    const float right = ink().meanX;
    EXPECT_LT(left, W / 2.0f - 100);
    EXPECT_GT(right, W / 2.0f + 100);
    draw(*label("top", TextAlign::UpperCenter), box({380, 280}));
    EXPECT_LT(ink().bottom, H / 2);
}

TEST_F(TextPainterTest, RichTextTagsColourAndSizeTheirRuns) {
    draw(*label("<color=#FF0000>red</color>"), box({380, 100}));
    const Ink red = ink();
    EXPECT_GT(red.red, 20);
    // No white left means the tag replaced the label's own colour over the whole run.
    EXPECT_EQ(red.white, 0);

    draw(*label("<size=60>big</size>"), box({380, 280}));
    const int big = ink().bottom - ink().top;
    draw(*label("big"), box({380, 280}));
    const int small = ink().bottom - ink().top;
    // The tag asks for 60 against the label's 20, three times the size; asking for more than
    // double leaves room for rounding.
    EXPECT_GT(big, 2 * small);

    draw(*label("<b>bold</b>"), box({380, 100}));
    const int bold = ink().pixels;
    draw(*label("bold"), box({380, 100}));
    EXPECT_GT(bold, ink().pixels);
}

TEST_F(TextPainterTest, AnUnchangedLabelIsLaidOutOnceAndFreedWhenGone) {
    auto l = label("Coins 1200");
    for (int i = 0; i < 5; ++i) {
        draw(*l, box({380, 100}));
        text->endFrame();
    }
    EXPECT_EQ(text->cachedLayouts(), 1u);
    l->setColor({0, 1, 0, 1});  // a colour change needs no new layout
    draw(*l, box({380, 100}));
    EXPECT_EQ(text->cachedLayouts(), 1u);
    // The label itself still exists here. It is going undrawn for many frames that lets its layout
    // go.
    for (int i = 0; i < 200; ++i) text->endFrame();
    EXPECT_EQ(text->cachedLayouts(), 0u);
}

TEST_F(TextPainterTest, MissingFontsAreSaidOnceAndDrawNothing) {
    app::FontCache missing(log, "/nonexistent/fonts");
    app::TextPainter painter(missing, renderer);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const auto l = label("hello");
    painter.drawLabel(*l, box({380, 100}), 1);
    // Another box width keeps this from being a plain repeat of the first draw, yet the font error
    // must not be logged again.
    painter.drawLabel(*l, box({300, 100}), 1);
    SDL_RenderFlush(renderer);
    EXPECT_EQ(ink().pixels, 0);
    int errors = 0;
    // The log is shared with the fixture's own fonts, so only entries naming the missing path
    // count.
    for (const auto& e : log.entries())
        if (e.text.find("/nonexistent/fonts/DejaVuSans.ttf") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1);
}

}  // namespace
