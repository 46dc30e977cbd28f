/*
 * Exercises small display and motion components by stepping a simulated world and reading the
 * state they leave on labels, images, flares, materials and transforms. Several of them start
 * working when their object is enabled, so the shared fixture can build objects hidden, have their
 * fields wired and only then show them. The derived fixtures do that wiring for one component
 * each. Setting the time scale to zero separates what must run on real time, such as the
 * frame-rate label and the fill bar, from what must follow game time, such as scrolling.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Material.h"
#include "engine/render/Shape.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/util/DebugOverlay.h"
#include "game/util/FillAnimation.h"
#include "game/util/FlayerFadeAnim.h"
#include "game/util/MoneyAnimOff.h"
#include "game/util/Movement.h"
#include "game/util/PerformanceDisplay.h"
#include "game/util/UIColorChnage.h"
#include "game/util/UVscroll.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vec3;

class Widgets : public ::testing::Test {
protected:
    // An object built hidden, so its fields are wired before it is first enabled.
    GameObject& hidden(const std::string& name, GameObject* parent = nullptr) {
        GameObject& o = w.object(name, parent);
        o.setActive(false);
        return o;
    }
    void timeScale(float s) { w.engine().time().setTimeScale(s); }

    testing_support::TestWorld w;
};

TEST(PerformanceDisplayText, ColourByRateWithTheBoundsFallingLow) {
    struct Case {
        float fps;
        const char* text;
    };
    // The bounds are strict: above 40 is green, above 30 yellow, the rest red, so 40 and 30
    // themselves take the lower colour. Halves round to the even number, giving 40 for 40.5 and 12
    // for 12.5. The colour is chosen from the unrounded rate, which is why 40.5 reads 40 and is
    // still green.
    const Case cases[] = {
        {60, "<color=green>FPS: 60</color>"},   {40.5f, "<color=green>FPS: 40</color>"},
        {40, "<color=yellow>FPS: 40</color>"},  {35, "<color=yellow>FPS: 35</color>"},
        {30, "<color=red>FPS: 30</color>"},     {12.5f, "<color=red>FPS: 12</color>"},
        {59.5f, "<color=green>FPS: 60</color>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::PerformanceDisplay::textFor(c.fps), c.text) << c.fps;
}

TEST_F(Widgets, FrameRateLabelCountsRealFramesEvenWhenTheGameIsStopped) {
    GameObject& o = hidden("Fps");
    auto& label = o.addComponent<engine::TextLabel>();
    auto& d = o.addComponent<game::PerformanceDisplay>();
    d.performanceText = &label;
    o.setActive(true);
    timeScale(0);
    w.frames(60);  // exactly one second: not yet strictly past it
    EXPECT_EQ(label.text(), "");
    // The 61st frame passes the second, and the rate is taken over the time that really went by:
    // 61 frames in 61/60 s is 60, not 61. The count then starts again from zero.
    w.frame();
    EXPECT_EQ(label.text(), "<color=green>FPS: 60</color>");
    EXPECT_EQ(d.frameCount, 0);
    EXPECT_EQ(w.engine().device().targetFrameRate(), 60);
    EXPECT_EQ(w.engine().device().sleepTimeout(), engine::Device::NeverSleep);

    w.frameSeconds = 1.0 / 35;
    // At 1/35 s a frame the 36th frame is the one that passes a second: 36 / (36/35) = 35.
    w.frames(36);
    EXPECT_EQ(label.text(), "<color=yellow>FPS: 35</color>");
}

TEST_F(Widgets, DebugOverlayKeyShowsAndHidesTheFrameRate) {
    GameObject& root = w.object("Debug");
    GameObject& fps = w.object("Fps", &root);
    fps.setActive(false);
    root.addComponent<game::DebugOverlay>().frameRate = &fps;
    for (bool shown : {true, false}) {
        // The key is down for one frame and up for two, so the overlay must switch once per press
        // and then hold that state until the next press.
        w.engine().input().setKey("f3", true);
        w.frame();
        w.engine().input().setKey("f3", false);
        w.frames(2);
        EXPECT_EQ(fps.activeSelf(), shown);
    }
}

class FillBar : public Widgets {
protected:
    // The member initialisers below run before this body, so o already exists and is hidden when
    // the component is added. The button object is left visible, which lets the tests prove that
    // showing the offer hides it.
    FillBar() {
        auto& bar = w.object("Bar").addComponent<engine::Image>();
        bar.setFillMethod(engine::FillMethod::Horizontal);
        button = &w.object("NoThanks");
        fill = &o.addComponent<game::FillAnimation>();
        fill->fillBar = &bar;
        fill->btnActive = button;
        image = &bar;
    }
    GameObject& o = hidden("Offer");
    game::FillAnimation* fill = nullptr;
    engine::Image* image = nullptr;
    GameObject* button = nullptr;
};

TEST_F(FillBar, FillsInThreeRealSecondsAtTimeScaleZeroThenShowsItsButton) {
    timeScale(0);
    o.setActive(true);
    EXPECT_FALSE(button->activeSelf());
    // Half of the three seconds gives 1.5 / 3 = 0.5; the further 1.6 s brings the total to 3.1,
    // just past the end.
    w.seconds(1.5);
    EXPECT_NEAR(image->fillAmount(), 0.5f, 0.02f);
    EXPECT_FALSE(button->activeSelf());
    w.seconds(1.6);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
    EXPECT_TRUE(button->activeSelf());
}

TEST_F(FillBar, ShowingAgainStartsEmptyAndTheEarlierFillNeverShowsTheButtonEarly) {
    o.setActive(true);
    w.seconds(2);
    // Hidden with one second of the first fill still to go. If that fill survived, it would finish
    // within the next 1.5 s and show the button while the second is only half done.
    o.setActive(false);
    o.setActive(true);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0);
    EXPECT_FALSE(button->activeSelf());
    w.seconds(1.5);  // the first fill would have ended here
    EXPECT_FALSE(button->activeSelf());
    EXPECT_NEAR(image->fillAmount(), 0.5f, 0.02f);
    w.seconds(1.6);
    EXPECT_TRUE(button->activeSelf());
}

TEST_F(Widgets, MoneyPopGrowsHidesItselfAndStartsEachPopAtFullSizeOne) {
    GameObject& png = hidden("MoneyPng");
    GameObject& popup = w.object("Popup");
    auto& m = popup.addComponent<game::MoneyAnimOff>();
    m.MoneyPng = &png;

    // The component sits on the popup it hides, so the pop has to keep running although the object
    // that started it is already inactive.
    m.AnimOff();
    EXPECT_FALSE(popup.activeSelf());  // at once, not when the pop ends
    EXPECT_TRUE(png.activeSelf());
    w.seconds(0.55);
    EXPECT_FALSE(png.activeSelf());
    EXPECT_NEAR(png.transform().localScale().x, 1.5f, 1e-4f);

    // Cut short by the next pop: that one starts from size one again and still ends hidden.
    popup.setActive(true);
    m.AnimOff();
    // Stops partway through the pop, so the picture has to be set back to size one, and the
    // interrupted pop must not go on resizing it beside the new one.
    w.seconds(0.2);
    m.AnimOff();
    EXPECT_EQ(png.transform().localScale(), Vec3::one());
    w.seconds(0.55);
    EXPECT_FALSE(png.activeSelf());
    EXPECT_NEAR(png.transform().localScale().y, 1.5f, 1e-4f);
}

class Flare : public Widgets {
protected:
    // The pulse sits on its own object, apart from the lamp, so hiding it leaves the flare's last
    // brightness there to be read.
    Flare() {
        flare = &w.object("Lamp").addComponent<engine::LensFlare>();
        anim = &o.addComponent<game::FlayerFadeAnim>();
        anim->flare = flare;
        anim->minBrightness = 0.2f;
        anim->maxBrightness = 1.0f;
    }
    // Steps the world before reading, so successive calls add up: 1.0, 0.5 and 1.0 sample the
    // pulse at 1, 1.5 and 2.5 s.
    float at(double seconds) {
        w.seconds(seconds);
        return flare->brightness();
    }
    GameObject& o = hidden("Pulse");
    engine::LensFlare* flare = nullptr;
    game::FlayerFadeAnim* anim = nullptr;
};

TEST_F(Flare, PulsesDimBrightDimOrHoldsBrightThenJumpsBack) {
    struct Case {
        bool fadeIn;
        float first, afterOne, afterOneAndHalf, afterTwoAndHalf;
    };
    // The flare's brightness at 0, 1, 1.5 and 2.5 s (fades of 1 s).
    const Case cases[] = {{true, 0.2f, 1.0f, 0.6f, 0.6f}, {false, 1.0f, 1.0f, 0.6f, 1.0f}};
    // Halfway through a fade the brightness is (0.2 + 1.0) / 2 = 0.6. Starting with a fade in,
    // that is met going down at 1.5 s and going up again at 2.5 s. Otherwise the flare holds 1.0
    // for a second, fades to 0.2 by 2 s and jumps back to 1.0, which it still holds at 2.5 s.
    for (const Case& c : cases) {
        // Hiding and showing again restarts the pulse from its beginning, so each case is timed
        // from zero with its own starting mode.
        o.setActive(false);
        anim->startWithFadeIn = c.fadeIn;
        o.setActive(true);
        EXPECT_FLOAT_EQ(flare->brightness(), c.first);
        EXPECT_NEAR(at(1.0), c.afterOne, 0.03f) << c.fadeIn;
        EXPECT_NEAR(at(0.5), c.afterOneAndHalf, 0.03f) << c.fadeIn;
        EXPECT_NEAR(at(1.0), c.afterTwoAndHalf, 0.03f) << c.fadeIn;
    }
}

TEST_F(Flare, SetPausedTogglesWhateverItIsToldAndHidingStopsThePulse) {
    o.setActive(true);
    // Half a second in, the first rise has reached about 0.6. Another 0.3 s of play brings it to
    // about 0.84, so a greater value below proves that it went on.
    const float before = at(0.5);
    anim->SetPaused(true);
    EXPECT_FLOAT_EQ(at(0.5), before);
    anim->SetPaused(true);  // a second "pause" plays it again
    EXPECT_GT(at(0.3), before);
    o.setActive(false);
    const float left = flare->brightness();
    EXPECT_FLOAT_EQ(at(0.5), left);
}

class PressedLook : public Widgets {
protected:
    PressedLook() {
        button = &o.addComponent<engine::Button>();
        look = &o.addComponent<game::UIColorChnage>();
        look->noramlBtn = &normal;
        look->pressedBtn = &pressed;
        pressed.setActive(false);
    }
    // Both looks are tested, so a button showing both pictures or neither counts as neither
    // pressed nor normal.
    bool showsPressed() const { return pressed.activeSelf() && !normal.activeSelf(); }
    bool showsNormal() const { return !pressed.activeSelf() && normal.activeSelf(); }

    // Declared before its two children because members are initialised in this order and both take
    // o as their parent.
    GameObject& o = w.object("Btn");
    GameObject& normal = w.object("normal", &o);
    GameObject& pressed = w.object("pressed", &o);
    engine::Button* button = nullptr;
    game::UIColorChnage* look = nullptr;
};

TEST_F(PressedLook, DownAndUpSwapTheLooks) {
    look->onPointerDown({});
    EXPECT_TRUE(showsPressed());
    look->onPointerUp({});
    EXPECT_TRUE(showsNormal());
}

TEST_F(PressedLook, AButtonThatStopsTakingPressesWhileHeldLooksNormalAgain) {
    struct Case {
        const char* how;
        void (*disable)(GameObject&, engine::Button&);
    };
    const Case cases[] = {
        {"hidden", [](GameObject& b, engine::Button&) { b.setActive(false); }},
        {"not interactable", [](GameObject&, engine::Button& b) { b.setInteractable(false); }},
    };
    for (const Case& c : cases) {
        // Undoes whatever the previous case switched off; a button still disabled would ignore the
        // press and fail the assertion below.
        o.setActive(true);
        button->setInteractable(true);
        look->onPointerDown({});
        ASSERT_TRUE(showsPressed()) << c.how;
        c.disable(o, *button);
        // Gives the component a frame in which to notice that the button no longer takes presses.
        w.frame();
        o.setActive(true);
        EXPECT_TRUE(showsNormal()) << c.how;
    }
    // Held down while it takes no presses, it keeps the normal look.
    look->onPointerDown({});
    // The last case left the button not interactable, so this press must not change the look.
    EXPECT_TRUE(showsNormal());
}

TEST(UVscrollOffset, StaysWithinOneRepeatAfterLongPlay) {
    struct Case {
        double seconds;
        float speed, offset;
    };
    // The offset is seconds times speed, wrapped into one repeat: 3 x 0.5 = 1.5 gives 0.5, and
    // -0.25 wraps up to 0.75. The last product, 1e310, is too large for a double and becomes
    // infinite, yet it has to give 0 and not NaN.
    const Case cases[] = {
        {1, 0.25f, 0.25f},   {3, 0.5f, 0.5f},          {4, 0.5f, 0},
        {1, -0.25f, 0.75f},  {36000.5, 0.5f, 0.25f},  {1e300, 1e10f, 0},
    };
    for (const Case& c : cases) {
        const float got = game::UVscroll::offsetAt(c.seconds, c.speed);
        EXPECT_NEAR(got, c.offset, 1e-5f) << c.seconds << " x " << c.speed;
        // The range is tested separately because the tolerance above would let a slightly negative
        // value pass for 0.
        EXPECT_GE(got, 0);
        EXPECT_LT(got, 1);
    }
}

TEST_F(Widgets, ScrollAndMotionFollowGameTimeAndStandStillAtTimeScaleZero) {
    GameObject& water = hidden("Water");
    auto& shape = water.addComponent<engine::Shape>();
    auto shared = engine::Material::create("Water");
    shape.setMaterial(shared);
    auto& scroll = water.addComponent<game::UVscroll>();
    scroll.scrollSpeedX = 0.25f;
    scroll.scrollSpeedY = 0;
    auto& move = water.addComponent<game::Movement>();
    move.movementVector = {2, 0, 0};
    water.setActive(true);

    // One second of game time: 0.25 x 1 of scroll and 2 x 1 units of movement. The tolerances
    // leave room for one frame, which moves the object by 2/60 = 0.033.
    w.frames(60);
    const engine::Material* own = shape.material();
    const float x = own->mainTextureOffset().x;
    EXPECT_NEAR(x, 0.25f, 0.01f);
    EXPECT_EQ(shared->mainTextureOffset().x, 0);  // the object's own copy scrolls, not the shared one
    EXPECT_NEAR(water.transform().position().x, 2, 0.05f);

    timeScale(0);
    w.frames(30);
    EXPECT_EQ(own->mainTextureOffset().x, x);
    EXPECT_NEAR(water.transform().position().x, 2, 0.05f);
}

}  // namespace
