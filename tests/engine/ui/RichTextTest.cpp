/*
 * Checks how RichText turns markup into plain text, styled runs and colours, and how TextLabel
 * uses it for its own text. Stripping keeps what a reader would see, while parsing starts from a
 * base style and lets each recognised tag change it until that tag closes. What the parser does
 * not recognise stays in the text as typed. The last test ties this to a label, whose own colour
 * and size serve as the base style.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

constexpr Color Red{1, 0, 0, 1};
constexpr Color Grey{0.5f, 0.5f, 0.5f, 1};

TEST(RichTextTest, StripLeavesWhatAPlayerReads) {
    // A tag with an unreadable value, such as size=big, stays as text, and its closing tag stays
    // with it because nothing was opened for it to close. An opening tag that is understood
    // disappears even if it is never closed.
    const std::pair<const char*, const char*> cases[] = {
        {"<color=#FF0000>10</color> <b>x</b>", "10 x"},
        {"<color=#7F7F7FFF>00</color><color=#000000FF>7</color>", "007"},
        {"<color=green>FPS: 60</color>", "FPS: 60"},
        {"<b><i><size=20>deep</size></i></b>", "deep"},
        {"<color=\"red\">quoted</color>", "quoted"},
        {"<B>upper</B>", "upper"},
        {"<u>kept</u>", "<u>kept</u>"},             // not a tag of ours
        {"</b>stray", "</b>stray"},                 // closes nothing
        {"<b>open to the end", "open to the end"},  // never closed
        {"<color=banana>x</color>", "<color=banana>x</color>"},
        {"<size=big>x</size>", "<size=big>x</size>"},
        {"1 < 2 > 0", "1 < 2 > 0"},
        {"a <<b>b</b>", "a <b"},
        {"dangling <", "dangling <"},
        {"", ""},
    };
    for (auto [markup, plain] : cases) EXPECT_EQ(RichText::strip(markup), plain) << markup;
}

TEST(RichTextTest, ParseGivesRunsInTheirLooks) {
    const TextStyle base{Color::black(), false, false, 30};
    const auto runs = RichText::parse("<color=#FF0000>10</color> <b>x</b>", base);
    const std::vector<TextRun> expected{
        {"10", Red, false, false, 30},
        {" ", Color::black(), false, false, 30},
        {"x", Color::black(), true, false, 30},
    };
    EXPECT_EQ(runs, expected);
}

TEST(RichTextTest, NestedTagsRestoreTheOuterLook) {
    // The empty style stands for white, upright text of size 32. When the size tag closes before
    // e, the size goes from 10 back to 32, while the grey stays because the colour tag around it
    // is still open.
    const auto runs = RichText::parse(
        "<color=#808080><size=10>a<color=red>b<b>c</b></color>d</size>e</color>f<i>g", {});
    const Color white = Color::white();
    // 0x80 is 128/255, about 0.502, so this is not quite the Grey constant above.
    const Color grey = *RichText::parseColor("#808080");
    const std::vector<TextRun> expected{
        {"a", grey, false, false, 10}, {"b", Red, false, false, 10},
        {"c", Red, true, false, 10},   {"d", grey, false, false, 10},
        {"e", grey, false, false, 32}, {"f", white, false, false, 32},
        {"g", white, false, true, 32},
    };
    EXPECT_EQ(runs, expected);
}

TEST(RichTextTest, ClosingATagKeepsTheLabelsOwnBoldAndItalic) {
    const TextStyle base{Color::black(), true, true, 30};
    // The base is already bold and italic, so closing a tag must bring back true, not set false.
    // All five letters then share one look and form a single run. The first closing b uses up the
    // only open one, so the last closes nothing and is kept as text.
    const auto runs = RichText::parse("<b>a</b>b<i><i>c</i>d</i>e</b>", base);
    const std::vector<TextRun> expected{{"abcde</b>", Color::black(), true, true, 30}};
    EXPECT_EQ(runs, expected);
}

TEST(RichTextTest, EmptyRunsVanishAndNeighboursMerge) {
    EXPECT_TRUE(RichText::parse("<b></b>", {}).empty());
    const auto runs = RichText::parse("a<b></b>b", {});
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "ab");
}

TEST(RichTextTest, ColoursInEveryForm) {
    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    // Short forms double each digit: the 8 in #F008 becomes 0x88, which is 136. Four digits
    // include alpha, so #FF00 is fully transparent yellow, while #FF0 is opaque yellow. Seven
    // digits fit no form.
    const Case cases[] = {
        {"#FF0000", Red},
        {"#ff0000", Red},
        {"#F00", Red},
        {"#FF000080", Color{1, 0, 0, 128 / 255.0f}},
        {"#F008", Color{1, 0, 0, 136 / 255.0f}},
        {"red", Red},
        {"Grey", Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
        {"green", Color{0, 128 / 255.0f, 0, 1}},
        {"#GG0000", std::nullopt},
        {"#FF00", Color{1, 1, 0, 0}},
        {"#FF0", Color{1, 1, 0, 1}},
        {"#FF00000", std::nullopt},
        {"", std::nullopt},
        {"banana", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::parseColor(c.text), c.expected) << c.text;
}

TEST(RichTextTest, LabelsReadTheirOwnMarkup) {
    testing_support::TestWorld w;
    TextLabel& label = w.object("Speed").addComponent<TextLabel>("<b>120</b> km/h");
    label.setColor(Grey);
    label.setFontSize(40);
    EXPECT_EQ(label.plainText(), "120 km/h");
    ASSERT_EQ(label.runs().size(), 2u);
    EXPECT_EQ(label.runs()[0], (TextRun{"120", Grey, true, false, 40}));
    // With rich text off the tags are ordinary characters, so the whole string becomes one run.
    label.setRichText(false);
    EXPECT_EQ(label.plainText(), "<b>120</b> km/h");
    ASSERT_EQ(label.runs().size(), 1u);
}

}  // namespace
