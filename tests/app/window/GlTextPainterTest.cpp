/*
 * Renders one label at a time off screen and judges the text painter by the lit pixels, not by
 * stored pictures. label() replaces the label of the call before, draw() renders the world and
 * boils the image down to counts, top and bottom rows and a mean column, and the tests mostly
 * compare two such results. The layout cache is read from the same renderer, so its count reflects
 * the draws made before. Decoding of broken bytes is tested directly, and missing fonts with a
 * world and renderer of their own.
 */
#include "app/window/GlTextPainter.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/window/GlFramePainter.h"
#include "app/window/GlOffscreenRenderer.h"
#include "app/window/RgbaImage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Color;
using engine::TextAlign;
using engine::Vec2;

// Draws one label over a world without a camera (black) and measures the ink.
class TextPainterTest : public ::testing::Test {
protected:
    // One canvas unit is one pixel at this size.
    static constexpr int W = 1920, H = 1080;

    TextPainterTest() {
        w.engine().input().setScreenSize({W, H});
        canvas = &w.object("Canvas");
        canvas->addComponent<engine::Canvas>();
    }

    // A label in a box of `size` around the screen's centre.
    engine::TextLabel& label(std::string s, Vec2 size, TextAlign a = TextAlign::MiddleCenter) {
        // The old label goes at once, or its ink would be measured with the new one's. A reference
        // returned by an earlier call is dead from here on.
        if (shown) w.engine().destroyImmediate(shown->gameObject());
        engine::GameObject& o = w.object("Label", canvas);
        o.addComponent<engine::RectLayout>(engine::UiPlace::centered(size, {0, 0}));
        shown = &o.addComponent<engine::TextLabel>(std::move(s));
        shown->setColor(Color::white());
        shown->setFontSize(20);
        shown->setAlignment(a);
        return *shown;
    }
    struct Ink {
        int pixels = 0, red = 0, white = 0;
        // Starting values that the first lit pixel replaces on both sides. With no ink, bottom -
        // top stays at -1081, so a test that compares heights needs ink to mean anything.
        int top = H, bottom = -1;
        float meanX = 0;
    };
    Ink draw() {
        const app::RgbaImage img = renderer.render(w.engine());
        Ink k;
        long sumX = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const auto p = img.at(x, y);
                // Leaves out the black ground and the faintest edges of the letters: a grey of 39
                // sums to 117 and is skipped, one of 40 sums to 120 and counts.
                if (p.r + p.g + p.b < 120) continue;
                ++k.pixels;
                sumX += x;
                k.top = std::min(k.top, y), k.bottom = std::max(k.bottom, y);
                // Soft edges too dim for either colour still count as pixels, so red and white
                // need not add up to the total.
                if (p.r > 150 && p.g < 60 && p.b < 60) ++k.red;
                if (p.r > 150 && p.g > 150 && p.b > 150) ++k.white;
            }
        k.meanX = k.pixels ? static_cast<float>(sumX) / static_cast<float>(k.pixels) : 0;
        return k;
    }
    std::size_t cachedLayouts() const { return renderer.painter()->text().cachedLayouts(); }

    testing_support::TestWorld w;
    engine::GameObject* canvas = nullptr;
    engine::TextLabel* shown = nullptr;
    app::GlOffscreenRenderer renderer{w.log()};
};

TEST_F(TextPainterTest, LongTextWrapsToTheBoxWidth) {
    const char* text = "the quick brown fox jumps over the lazy dog again and again";
    label(text, {380, 200});
    const Ink wide = draw();
    label(text, {120, 280});
    const Ink narrow = draw();
    ASSERT_GT(wide.pixels, 0);
    // The same words in under a third of the width need more lines; the check on wide.pixels rules
    // out a blank first picture.
    EXPECT_GT(narrow.bottom - narrow.top, 2 * (wide.bottom - wide.top));
}

TEST_F(TextPainterTest, AlignmentPlacesTheTextInItsBox) {
    // The box is centred on 960 and runs from 770 to 1150, so text at its left must average below
    // 860 and text at its right above 1060.
    label("left", {380, 100}, TextAlign::MiddleLeft);
    const float left = draw().meanX;
    label("right", {380, 100}, TextAlign::MiddleRight);
    const float right = draw().meanX;
    EXPECT_LT(left, W / 2.0f - 100);
    EXPECT_GT(right, W / 2.0f + 100);
    label("top", {380, 280}, TextAlign::UpperCenter);
    // This box runs from row 400 to 680; one line at its top ends well before the middle row, 540.
    EXPECT_LT(draw().bottom, H / 2);
}

TEST_F(TextPainterTest, RichTextTagsColourAndSizeTheirRuns) {
    label("<color=#FF0000>red</color>", {380, 100}).setRichText(true);
    const Ink red = draw();
    EXPECT_GT(red.red, 20);
    EXPECT_EQ(red.white, 0);

    label("<size=60>big</size>", {380, 280}).setRichText(true);
    const Ink bigInk = draw();
    label("big", {380, 280});
    const Ink smallInk = draw();
    // 60 against the default 20 is three times the size; asking for more than twice leaves room
    // for rounding.
    EXPECT_GT(bigInk.bottom - bigInk.top, 2 * (smallInk.bottom - smallInk.top));

    label("<b>bold</b>", {380, 100}).setRichText(true);
    const int bold = draw().pixels;
    label("bold", {380, 100});
    // Same word, same size: thicker strokes must light more pixels.
    EXPECT_GT(bold, draw().pixels);
}

TEST_F(TextPainterTest, AnUnchangedLabelIsLaidOutOnceAndFreedWhenGone) {
    engine::TextLabel& l = label("Coins 1200", {380, 100});
    for (int i = 0; i < 5; ++i) draw();
    EXPECT_EQ(cachedLayouts(), 1u);
    l.setColor({0, 1, 0, 1});  // a colour change needs no new layout
    draw();
    EXPECT_EQ(cachedLayouts(), 1u);
    l.gameObject().setActive(false);
    // A hidden label's layout is kept for a while and dropped after enough frames without use. The
    // tiny 8x8 picture keeps 130 renders quick.
    for (int i = 0; i < 130; ++i) renderer.render(w.engine(), 8, 8);
    EXPECT_EQ(cachedLayouts(), 0u);
}

TEST_F(TextPainterTest, NonAsciiTextIsDrawnAndBrokenBytesAreSkipped) {
    label("Straße €5", {380, 100});
    EXPECT_GT(draw().pixels, 50);
    // Neither byte can occur in UTF-8; the letters around them must still be drawn.
    label("ok \xff\xfe ok", {380, 100});
    EXPECT_GT(draw().pixels, 50);
    std::string_view broken = "\xe2\x82";  // a sequence cut short
    EXPECT_EQ(app::GlyphAtlas::nextCodepoint(broken), U'\uFFFD');
    std::string_view euro = "\xe2\x82\xac!";
    EXPECT_EQ(app::GlyphAtlas::nextCodepoint(euro), U'\u20AC');
    // nextCodepoint moves the view past what it read: the euro sign's three bytes are gone and the
    // rest is left.
    EXPECT_EQ(euro, "!");
}

TEST(GlTextPainter, MissingFontsAreSaidOnceAndDrawNothing) {
    testing_support::TestWorld w;
    w.engine().input().setScreenSize({400, 300});
    engine::GameObject& canvas = w.object("Canvas");
    canvas.addComponent<engine::Canvas>();
    engine::GameObject& o = w.object("Label", &canvas);
    o.addComponent<engine::RectLayout>(engine::UiPlace::centered({380, 100}, {0, 0}));
    o.addComponent<engine::TextLabel>("hello").setColor(Color::white());
    app::GlOffscreenRenderer renderer(w.log(), "/nonexistent/fonts");
    const app::RgbaImage img = renderer.render(w.engine());
    // A second render at another size gives the painter a fresh chance to repeat the error, which
    // the count below must not show.
    renderer.render(w.engine(), 300, 200);
    // An empty image would have no ink either, so it has to be ruled out first.
    ASSERT_FALSE(img.empty());
    int ink = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) ink += img.at(x, y).r > 60;
    EXPECT_EQ(ink, 0);
    int errors = 0;
    // Counts only messages that name this one font file; other log entries do not matter.
    for (const auto& e : w.log().entries())
        if (e.text.find("/nonexistent/fonts/DejaVuSans.ttf") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1);
}

}  // namespace
