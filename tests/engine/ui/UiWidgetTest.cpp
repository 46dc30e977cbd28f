/*
 * Drives the slider, input field and image widgets through their setters and checks the resulting
 * value, the callbacks fired and what is drawn from it. The slider and input field tests build
 * widgets on a canvas in a fresh test world, while the image tests add the component straight to
 * an object. Most rules are written as table rows of input and expected output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class UiWidgetTest : public ::testing::Test {
protected:
    testing_support::TestWorld world;
    // Built from world's engine, so it must stay declared after world: members are initialised in
    // declaration order.
    Canvas& canvas = makeCanvas(world.engine(), "Canvas");
};

TEST_F(UiWidgetTest, SliderValuesStayInRange) {
    struct Case {
        float min, max;
        bool whole;
        float input, expected;
    };
    // Whole-number rows round halves to the even neighbour: 2.5 gives 2, 3.5 gives 4, -4.5 gives
    // -4. NaN lands on 0, the minimum of its range. With the reversed range 5..1 an input of 3
    // comes back unchanged. Between 0.2 and 0.8 there is no whole number, so 0.7 stays as it is
    // even in whole mode.
    const Case cases[] = {
        {0, 1, false, 0.334f, 0.334f}, {0, 1, false, -3, 0},           {0, 1, false, 7, 1},
        {0, 1, false, NAN, 0},         {0, 10, true, 2.4f, 2},         {0, 10, true, 2.5f, 2},
        {0, 10, true, 3.5f, 4},        {0, 10, true, 10.6f, 10},       {5, 1, false, 3, 3},
        {-5, 5, true, -4.5f, -4},      {0.2f, 0.8f, true, 0.7f, 0.7f},
    };
    for (const Case& c : cases) {
        Slider& s = makeSlider(canvas, "S", UiPlace::centered({400, 40}));
        s.setMinValue(c.min);
        s.setMaxValue(c.max);
        s.setWholeNumbers(c.whole);
        s.setValue(c.input);
        EXPECT_FLOAT_EQ(s.value(), c.expected)
            << c.min << ".." << c.max << (c.whole ? " whole " : " ") << c.input;
    }
}

TEST_F(UiWidgetTest, SliderNotifiesEachChangeOnce) {
    Slider& s = makeSlider(canvas, "Music", UiPlace::centered({400, 40}), 0, 1, 0.5f);
    std::vector<float> seen;
    s.onValueChanged.add([&](float v) { seen.push_back(v); });
    s.setValue(0.5f);  // unchanged
    s.setValue(0.75f);
    s.setValueWithoutNotify(0.25f);
    EXPECT_FLOAT_EQ(s.value(), 0.25f);
    // The value is 0.25 here, so a maximum of 0.2 pulls it down and reports 0.2. The normalised
    // 0.5 below then means half of 0..0.2, which is 0.1.
    s.setMaxValue(0.2f);  // the range moves the value
    s.setNormalizedValue(0.5f);
    EXPECT_EQ(seen, (std::vector<float>{0.75f, 0.2f, 0.1f}));
    EXPECT_FLOAT_EQ(s.normalizedValue(), 0.5f);
    // The fill follows the value, notified or not.
    EXPECT_FLOAT_EQ(s.fillRect()->anchorMax().x, 0.5f);
    s.setValueWithoutNotify(0);
    EXPECT_FLOAT_EQ(s.fillRect()->anchorMax().x, 0);
    EXPECT_FLOAT_EQ(s.handleRect()->anchorMin().x, 0);
}

TEST_F(UiWidgetTest, InputFieldFiltersWhatArrives) {
    struct Case {
        const char* what;
        InputContentType type;
        int limit;
        const char* typed;
        const char* expected;
    };
    // A limit of 0 means no limit. In 'o'bri'en the leading apostrophe goes, the one after the o
    // stays and the next is dropped. In the broken row 0xFF is never valid UTF-8 and 0xC3 lacks
    // its continuation byte. A hex escape swallows any hex digit after it, so a letter from a to f
    // cannot directly follow one in these literals.
    const Case cases[] = {
        {"standard text as typed", InputContentType::Standard, 0, "Hi <b>you</b>!",
         "Hi <b>you</b>!"},
        {"one line only", InputContentType::Standard, 0, "a\nb\tc", "abc"},
        {"the limit counts characters", InputContentType::Standard, 3, "abcdef", "abc"},
        {"multi-byte characters are never cut", InputContentType::Standard, 2, "\xC3\xA9t\xC3\xA9",
         "\xC3\xA9t"},
        {"broken bytes are dropped", InputContentType::Standard, 0, "a\xFF\xC3z", "az"},
        {"an age", InputContentType::IntegerNumber, 0, "12", "12"},
        {"digits only", InputContentType::IntegerNumber, 0, "1a2.5", "125"},
        {"a leading minus", InputContentType::IntegerNumber, 0, "-4-2", "-42"},
        {"names are capitalised", InputContentType::Name, 0, "mARY  jane", "Mary Jane"},
        {"one apostrophe inside a name", InputContentType::Name, 0, "'o'bri'en", "O'Brien"},
        {"no digits in names", InputContentType::Name, 0, "r2d2", "Rd"},
    };
    for (const Case& c : cases) {
        InputField& f = makeInputField(canvas, "F", UiPlace::centered({400, 80}));
        f.setContentType(c.type);
        f.setCharacterLimit(c.limit);
        f.type(c.typed);
        EXPECT_EQ(f.text(), c.expected) << c.what;
        // A script setting the text meets the same rules.
        f.setText(c.typed);
        EXPECT_EQ(f.text(), c.expected) << c.what << " (set)";
    }
}

TEST_F(UiWidgetTest, InputFieldReportsChangesAndTheEndOfEditing) {
    InputField& f = makeInputField(canvas, "Age", UiPlace::centered({400, 80}), "Enter age");
    f.setContentType(InputContentType::IntegerNumber);
    std::vector<std::string> changes, ended;
    f.onValueChanged.add([&](const std::string& t) { changes.push_back(t); });
    f.onEndEdit.add([&](const std::string& t) {
        ended.push_back(t);
        f.setText("");  // a handler changing the field does not change what it was told
    });
    GameObject& hint = *f.gameObject().find("Placeholder");
    EXPECT_TRUE(hint.activeSelf());

    f.type("1");
    f.type("x");  // refused: no change
    f.type("2");
    EXPECT_EQ(f.textComponent()->text(), "12");
    EXPECT_FALSE(hint.activeSelf());
    f.backspace();
    f.type("2");
    f.endEdit();
    // Each accepted edit adds one entry: 1, 12, the backspace to 1, then 12 again. The empty one
    // comes from the end-of-edit handler clearing the field, which also brings the placeholder
    // back.
    EXPECT_EQ(changes, (std::vector<std::string>{"1", "12", "1", "12", ""}));
    EXPECT_EQ(ended, (std::vector<std::string>{"12"}));
    EXPECT_TRUE(hint.activeSelf());

    f.setTextWithoutNotify("7");
    EXPECT_EQ(changes.size(), 5u);
    EXPECT_EQ(f.textComponent()->text(), "7");

    f.setInteractable(false);
    f.type("8");
    f.backspace();
    EXPECT_EQ(f.text(), "7");
}

TEST_F(UiWidgetTest, InputFieldShowsTypedMarkupAsText) {
    InputField& f = makeInputField(canvas, "Name", UiPlace::centered({400, 80}));
    f.type("<b>x</b>");
    // Tags taken as markup would be missing from plainText().
    EXPECT_EQ(f.textComponent()->plainText(), "<b>x</b>");
}

TEST(ImageTest, FillAmountStaysInRange) {
    testing_support::TestWorld w;
    Image& img = w.object("Gauge").addComponent<Image>();
    const std::pair<float, float> cases[] = {{0.3f, 0.3f}, {-1, 0}, {2, 1}, {NAN, 0}};
    for (auto [in, out] : cases) {
        img.setFillAmount(in);
        EXPECT_FLOAT_EQ(img.fillAmount(), out) << in;
    }
}

TEST(ImageTest, FillShowsTheRightPart) {
    testing_support::TestWorld w;
    Image& img = w.object("Gauge").addComponent<Image>();
    // Set once, and kept through each change of method and origin below.
    img.setFillAmount(0.25f);
    struct Case {
        FillMethod method;
        FillOrigin origin;
        FillRegion region;
    };
    // Regions read as left, right, bottom, top in fractions of the image. Filling from the far end
    // starts at 1 - 0.25 = 0.75, and method None shows the whole image whatever the amount.
    const Case cases[] = {
        {FillMethod::None, FillOrigin::Default, {0, 1, 0, 1}},
        {FillMethod::Horizontal, FillOrigin::Default, {0, 0.25f, 0, 1}},
        {FillMethod::Horizontal, FillOrigin::Right, {0.75f, 1, 0, 1}},
        {FillMethod::Horizontal, FillOrigin::Top, {0, 0.25f, 0, 1}},  // unsuitable: from the left
        {FillMethod::Vertical, FillOrigin::Default, {0, 1, 0, 0.25f}},
        {FillMethod::Vertical, FillOrigin::Top, {0, 1, 0.75f, 1}},
    };
    for (const Case& c : cases) {
        img.setFillMethod(c.method);
        img.setFillOrigin(c.origin);
        EXPECT_EQ(img.fillRegion(), c.region)
            << static_cast<int>(c.method) << "/" << static_cast<int>(c.origin);
    }
    img.setFillMethod(FillMethod::Radial360);
    img.setFillOrigin(FillOrigin::Default);
    // A start angle and a signed sweep in degrees: 0.25 of 360 is 90, negative when clockwise. The
    // default start is 270, and Top is 90.
    EXPECT_EQ(img.radialFill(), (RadialFill{270, -90}));
    img.setFillOrigin(FillOrigin::Top);
    img.setFillClockwise(false);
    EXPECT_EQ(img.radialFill(), (RadialFill{90, 90}));
    EXPECT_EQ(img.fillRegion(), (FillRegion{}));
}

}  // namespace
