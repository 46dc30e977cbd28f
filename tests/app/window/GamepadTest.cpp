// Gamepads through the key map's one table: SDL's controller events, built here as SDL would
// deliver them, press the same on-screen controls and walk the same menu focus as the keys.
#include <SDL2/SDL_gamecontroller.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/input/InputRouter.h"
#include "app/input/KeyMap.h"
#include "app/input/PadReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

namespace {

using Change = app::PadReader::Change;

// SDL's events reduced to what the window hands on: the pad, SDL's name of the button or axis,
// and the value.
struct PadEvent {
    enum Kind { Button, Axis, Removed } kind;
    int pad = 0;
    int code = 0;
    float value = 0;
};

PadEvent button(int pad, SDL_GameControllerButton b, bool down) {
    return {PadEvent::Button, pad, b, down ? 1.0f : 0.0f};
}
PadEvent axis(int pad, SDL_GameControllerAxis a, float v) {
    return {PadEvent::Axis, pad, a, v};
}
PadEvent removed(int pad) {
    return {PadEvent::Removed, pad};
}

std::vector<Change> read(app::PadReader& reader, const PadEvent& e) {
    switch (e.kind) {
        case PadEvent::Button:
            return reader.button(e.pad,
                                 SDL_GameControllerGetStringForButton(
                                     static_cast<SDL_GameControllerButton>(e.code)),
                                 e.value > 0);
        case PadEvent::Axis:
            return reader.axis(
                e.pad, SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.code)),
                e.value);
        default:
            return reader.removed(e.pad);
    }
}

TEST(PadReader, EventsBecomeInputsOfTheKeyMap) {
    struct Step {
        PadEvent event;
        std::vector<Change> changes;
    };
    const Step steps[] = {
        {button(3, SDL_CONTROLLER_BUTTON_A, true), {{"pad a", true}}},
        {button(3, SDL_CONTROLLER_BUTTON_A, true), {}},  // already down
        {button(3, SDL_CONTROLLER_BUTTON_A, false), {{"pad a", false}}},
        {button(3, SDL_CONTROLLER_BUTTON_START, true), {{"pad start", true}}},
        // A trigger counts past half way and lets go under a third: no flicker between.
        {axis(3, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.4f), {}},
        {axis(3, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.6f), {{"pad righttrigger", true}}},
        {axis(3, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.4f), {}},
        {axis(3, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.2f), {{"pad righttrigger", false}}},
        // The stick from full left to full right passes through letting go.
        {axis(3, SDL_CONTROLLER_AXIS_LEFTX, -0.9f), {{"pad leftx-", true}}},
        {axis(3, SDL_CONTROLLER_AXIS_LEFTX, 0.9f), {{"pad leftx-", false}, {"pad leftx+", true}}},
        {axis(3, SDL_CONTROLLER_AXIS_LEFTY, -0.9f), {{"pad lefty-", true}}},  // pushed up
        // A second pad is its own.
        {button(4, SDL_CONTROLLER_BUTTON_B, true), {{"pad b", true}}},
        // The first pad unplugged lets go of all it held, the second keeps its own.
        {removed(3), {{"pad start", false}, {"pad leftx+", false}, {"pad lefty-", false}}},
        {removed(3), {}},
    };
    app::PadReader reader;
    for (std::size_t i = 0; i < std::size(steps); ++i)
        EXPECT_EQ(read(reader, steps[i].event), steps[i].changes) << "step " << i;
    EXPECT_EQ(reader.releaseAll(), (std::vector<Change>{{"pad b", false}}));
    EXPECT_TRUE(reader.releaseAll().empty());
}

TEST(PadReader, TheLeftStickWalksOutsideItsDeadZone) {
    app::PadReader reader;
    read(reader, axis(1, SDL_CONTROLLER_AXIS_LEFTX, 0.1f));
    read(reader, axis(1, SDL_CONTROLLER_AXIS_LEFTY, -0.15f));
    EXPECT_EQ(reader.stick().x, 0);
    EXPECT_EQ(reader.stick().y, 0);
    read(reader, axis(1, SDL_CONTROLLER_AXIS_LEFTX, 1));
    read(reader, axis(1, SDL_CONTROLLER_AXIS_LEFTY, -1));  // up on the pad is forward
    EXPECT_NEAR(reader.stick().x, 1, 1e-3);
    EXPECT_NEAR(reader.stick().y, 1, 1e-3);
    read(reader, axis(1, SDL_CONTROLLER_AXIS_LEFTX, -0.6f));
    EXPECT_NEAR(reader.stick().x, -0.5f, 1e-3);
    read(reader, removed(1));
    EXPECT_EQ(reader.stick().x, 0);
}

TEST(KeyMap, EveryPadInputHasOneMeaning) {
    std::vector<std::string_view> seen;
    for (const app::KeyBinding& b : app::keyBindings())
        for (std::string_view pad : b.pads) {
            if (pad.empty()) continue;
            EXPECT_EQ(pad.substr(0, 4), "pad ") << pad;
            EXPECT_EQ(std::count(seen.begin(), seen.end(), pad), 0) << pad << " is bound twice";
            seen.push_back(pad);
            EXPECT_EQ(app::bindingFor(pad), &b);
        }
    // Start pauses; the face buttons drive.
    EXPECT_EQ(app::bindingFor("pad start"), app::bindingFor("p"));
    EXPECT_EQ(app::bindingFor("pad a"), app::bindingFor("e"));
    EXPECT_EQ(app::bindingFor("pad righttrigger"), app::bindingFor("w"));
    EXPECT_EQ(app::bindingFor("pad lefttrigger"), app::bindingFor("s"));
    EXPECT_EQ(app::bindingFor("pad leftx-"), app::bindingFor("a"));
}

// A play screen with the driving controls, and a menu pop-up over it that starts hidden.
class PadScreen : public ::testing::Test {
protected:
    PadScreen() {
        w.engine().input().setScreenSize({1920, 1080});
        engine::Canvas& hud = engine::makeCanvas(w.engine(), "Hud");
        hud.gameObject().addComponent<engine::FocusScope>(false);
        add(hud.gameObject(), "Throttle", {600, -300});
        add(hud.gameObject(), "driveBtnUi", {-600, -300});
        add(hud.gameObject(), "Btn_Pause", {-800, 450});
        popUp = &engine::makePanel(hud, "Pause", engine::UiPlace::fill()).gameObject();
        popUp->addComponent<engine::FocusScope>();
        add(*popUp, "RESUME", {-200, 0}).setRole(engine::ButtonRole::Back);
        add(*popUp, "HOME", {200, 0});
        popUp->setActive(false);
        w.frame();
    }
    engine::Button& add(engine::GameObject& parent, const std::string& name, engine::Vec2 at) {
        engine::Button& b = engine::makeButton(parent, name, engine::UiPlace::centered({200, 100}, at), name);
        b.onClick.add([this, name] { pressed.push_back(name); });
        return b;
    }
    // An event as the window hands it on, to the input routing.
    void send(const PadEvent& e) {
        const char* name =
            e.kind == PadEvent::Button
                ? SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.code))
                : SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.code));
        if (e.kind == PadEvent::Button) input.padButton(e.pad, name, e.value > 0);
        if (e.kind == PadEvent::Axis) input.padAxis(e.pad, name, e.value);
        if (e.kind == PadEvent::Removed) input.padRemoved(e.pad);
    }
    bool held(const std::string& name) {
        return engine::UiSystem::of(w.engine()).held(*w.engine().find("Hud/" + name));
    }

    testing_support::TestWorld w;
    engine::GameObject* popUp = nullptr;
    std::vector<std::string> pressed;
    app::InputRouter input{w.engine()};
};

TEST_F(PadScreen, ATriggerHoldsThePedalAndAFaceButtonTapsItsControl) {
    send(axis(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1));
    EXPECT_TRUE(held("Throttle"));
    send(axis(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0));
    EXPECT_FALSE(held("Throttle"));
    pressed.clear();  // a lifted pedal counts as a tap, as a finger's would
    send(button(0, SDL_CONTROLLER_BUTTON_A, true));
    send(button(0, SDL_CONTROLLER_BUTTON_A, false));
    EXPECT_EQ(pressed, (std::vector<std::string>{"driveBtnUi"}));
    // Unplugged with the trigger pulled: the pedal lets go.
    send(axis(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1));
    send(removed(0));
    EXPECT_FALSE(held("Throttle"));
}

TEST_F(PadScreen, InAPopUpThePadWalksTheSameFocusAsTheKeys) {
    popUp->setActive(true);
    w.frame();
    send(button(0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true));  // shows the focus
    send(button(0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false));
    send(axis(0, SDL_CONTROLLER_AXIS_LEFTX, 0.9f));  // the stick walks it too
    send(axis(0, SDL_CONTROLLER_AXIS_LEFTX, 0));
    ASSERT_NE(engine::UiSystem::of(w.engine()).focusRing().focused(), nullptr);
    EXPECT_EQ(engine::UiSystem::of(w.engine()).focusRing().focused()->gameObject().name(), "HOME");
    send(button(0, SDL_CONTROLLER_BUTTON_A, true));  // A presses the focused one
    send(button(0, SDL_CONTROLLER_BUTTON_B, true));  // B goes back
    EXPECT_EQ(pressed, (std::vector<std::string>{"HOME", "RESUME"}));
    EXPECT_TRUE(input.controls().keyDown("pad b").menu);
}

}  // namespace
