/*
 * Checks how touches, key holds and scripted presses travel through the UI to buttons, sliders,
 * input fields and components that listen for pointer events. PointerScene sets up a canvas with
 * one button; a test queues pointer actions and then runs a frame, which is when they are handled.
 * Calls such as press and pointerDown on UiSystem act at once, with no frame needed. The results
 * show in the click counter, in the shared log written by PointerProbe, and in the state of the
 * controls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Writes the pointer events its object receives, as a hold button's script would see them.
class PointerProbe : public Component {
public:
    // The log is kept by reference so that several probes can write to one list. Its order then
    // shows which object got which event first.
    PointerProbe(std::vector<std::string>& log, std::string tag)
        : log_(log), tag_(std::move(tag)) {}
    void onPointerDown(const PointerEvent& e) override {
        log_.push_back(tag_ + " down " + std::to_string(e.pointerId));
    }
    void onPointerUp(const PointerEvent& e) override {
        log_.push_back(tag_ + " up " + std::to_string(e.pointerId));
    }

private:
    std::vector<std::string>& log_;
    std::string tag_;
};

// A canvas with a full-screen background and an "Ok" button in the middle that counts clicks.
struct PointerScene {
    // The button is made after the background and therefore lies over it; the other way round,
    // Back would take the taps.
    PointerScene() {
        world.engine().input().setScreenSize({1920, 1080});
        canvas = &makeCanvas(world.engine(), "Canvas");
        makePanel(*canvas, "Back");
        ok = &makeButton(*canvas, "Ok", UiPlace::centered({300, 100}), "OK");
        // The listener keeps a pointer to this scene, so a scene must stay where it was built and
        // not be copied.
        ok->onClick.add([this] { ++clicks; });
    }
    // The box is read without a check, so the object has to be on a canvas.
    Vec2 centerOf(const GameObject& o) { return RectLayout::boxOf(o)->center; }
    // Nothing happens until the next world.frame(), so several actions can be lined up for a
    // single frame.
    void queue(PointerAction a, Vec2 p, int id = 0) {
        world.engine().input().queuePointer(a, p, id);
    }
    // A tap routed the way the window's touches are: queued, then read by the next frame.
    void tap(Vec2 down, Vec2 up) {
        queue(PointerAction::Down, down);
        queue(PointerAction::Up, up);
        world.frame();
    }
    UiSystem& ui() { return UiSystem::of(world.engine()); }

    testing_support::TestWorld world;
    Canvas* canvas = nullptr;
    Button* ok = nullptr;
    int clicks = 0;
    std::vector<std::string> log;
};

// Inheriting the scene lets tests use its members directly, with a new one for every test. The
// table tests build a further PointerScene for each case and leave this one alone.
class UiPointerTest : public ::testing::Test, public PointerScene {};

TEST_F(UiPointerTest, ATapOnAnInteractableButtonClicksOnce) {
    tap(centerOf(ok->gameObject()), centerOf(ok->gameObject()));
    EXPECT_EQ(clicks, 1);
    world.frame();  // nothing left over for the next frame
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerTest, ATapOnItsLabelReachesTheButton) {
    GameObject& label = *ok->gameObject().find("Text");
    // The label lies over the button and now takes the hit itself, so the click has to climb from
    // the label to its parent button.
    label.getComponent<TextLabel>()->setRaycastTarget(true);
    tap(centerOf(label), centerOf(label));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerTest, ButtonsThatCannotBeUsedIgnoreTaps) {
    struct Case {
        const char* what;
        void (*setup)(PointerScene&);
    };
    const Case cases[] = {
        {"not interactable", [](PointerScene& t) { t.ok->setInteractable(false); }},
        {"under a non-interactable group",
         [](PointerScene& t) {
             t.canvas->gameObject().addComponent<CanvasGroup>().setInteractable(false);
         }},
        {"component disabled", [](PointerScene& t) { t.ok->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        PointerScene t;
        c.setup(t);
        const Vec2 at = t.centerOf(t.ok->gameObject());
        t.tap(at, at);
        EXPECT_EQ(t.clicks, 0) << c.what;
        // The same refusal is checked on three routes: a queued tap, a press through the UI system
        // and a click on the button itself. The cases may be refused for different reasons, so the
        // results are only required not to be Clicked.
        EXPECT_NE(t.ui().press(*t.ok), PressResult::Clicked) << c.what;
        EXPECT_NE(t.ok->click(), PressResult::Clicked) << c.what;
        EXPECT_EQ(t.clicks, 0) << c.what;
    }
}

TEST_F(UiPointerTest, AClickNeedsDownAndUpOnTheSameButton) {
    const Vec2 on = centerOf(ok->gameObject());
    const Vec2 off{100, 100};
    // Only the background lies at the other point. Neither a press that ends there nor one that
    // starts there may count as a click.
    tap(on, off);
    EXPECT_EQ(clicks, 0);
    tap(off, on);
    EXPECT_EQ(clicks, 0);
    // Sliding off and back on before lifting still clicks, as on a phone.
    queue(PointerAction::Down, on);
    queue(PointerAction::Move, off);
    queue(PointerAction::Up, on);
    world.frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerTest, PressedWhileAPointerHoldsIt) {
    const Vec2 on = centerOf(ok->gameObject());
    queue(PointerAction::Down, on);
    // The frame runs with no Up queued, so the button is still held when it is inspected.
    world.frame();
    EXPECT_TRUE(ok->pressed());
    // Comparing addresses shows which of the stored looks is in use, even if two of them happened
    // to hold equal values.
    EXPECT_EQ(&ok->currentLook(), &ok->looks().pressed);
    // Lifting away from the button ends the pressed state without a click.
    queue(PointerAction::Up, {5, 5});
    world.frame();
    EXPECT_FALSE(ok->pressed());
    EXPECT_EQ(clicks, 0);
    ok->setInteractable(false);
    EXPECT_EQ(&ok->currentLook(), &ok->looks().disabled);
}

TEST_F(UiPointerTest, PedalsGetDownAndUpFromEachFinger) {
    Button& gas = makeButton(*canvas, "Gas", UiPlace::at(Anchor::BottomRight, {200, 200}), "");
    Button& brake = makeButton(*canvas, "Brake", UiPlace::at(Anchor::BottomLeft, {200, 200}), "");
    gas.gameObject().addComponent<PointerProbe>(log, "gas");
    brake.gameObject().addComponent<PointerProbe>(log, "brake");
    // The pedal's arrow icon takes the touch; the pedal behind it gets the events.
    Image& arrow = makePanel(gas, "Arrow", UiPlace::centered({50, 50}));

    // Ids 1 and 2 keep the two fingers apart. Both go down within one frame, yet each pedal must
    // see its own finger only.
    queue(PointerAction::Down, centerOf(arrow.gameObject()), 1);
    queue(PointerAction::Down, centerOf(brake.gameObject()), 2);
    world.frame();
    queue(PointerAction::Up, {960, 100}, 1);  // lifted elsewhere: the pedal still lets go
    world.frame();
    queue(PointerAction::Up, centerOf(brake.gameObject()), 2);
    world.frame();
    EXPECT_EQ(log,
              (std::vector<std::string>{"gas down 1", "brake down 2", "gas up 1", "brake up 2"}));
}

TEST_F(UiPointerTest, EventsStopAtTheFirstObjectWithABehaviour) {
    GameObject& holder = ok->gameObject();
    holder.addComponent<PointerProbe>(log, "button");
    // The badge is a child of the button, and both carry a probe. The badge's probe takes the
    // events and the button's gets none, while the click still looks further up for a button.
    Image& badge = makePanel(holder, "Badge", UiPlace::centered({40, 40}));
    badge.gameObject().addComponent<PointerProbe>(log, "badge");
    tap(centerOf(badge.gameObject()), centerOf(badge.gameObject()));
    EXPECT_EQ(log, (std::vector<std::string>{"badge down 0", "badge up 0"}));
    // The click belongs to the button all the same.
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerTest, KeyboardHoldsAndPlayScriptPresses) {
    GameObject& o = ok->gameObject();
    o.addComponent<PointerProbe>(log, "ok");
    // These calls have no finger behind them, and the probe sees the pointer id -1 for them. The
    // second call still returns true but sends no further down event, so the log holds a single
    // one.
    EXPECT_TRUE(ui().pointerDown(o));
    EXPECT_TRUE(ui().pointerDown(o));  // a repeated key changes nothing
    EXPECT_TRUE(ui().held(o));
    EXPECT_TRUE(ok->pressed());
    EXPECT_TRUE(ui().pointerUp(o));
    // Nothing is held any more, so a second release reports false. The first one ended on the
    // button it began on and so made the one click.
    EXPECT_FALSE(ui().pointerUp(o));
    EXPECT_EQ(log, (std::vector<std::string>{"ok down -1", "ok up -1"}));
    EXPECT_EQ(clicks, 1);

    // A press is a complete click of its own, which brings the counter to 2.
    EXPECT_EQ(ui().press(*ok), PressResult::Clicked);
    EXPECT_EQ(clicks, 2);

    o.setActive(false);
    EXPECT_FALSE(ui().pointerDown(o));
}

TEST_F(UiPointerTest, PressRefusesWhatAPlayerCouldNotTap) {
    struct Case {
        const char* what;
        void (*setup)(PointerScene&);
        PressResult expected;
    };
    // Each result names its own obstacle. Covered means something else lies on top at that point,
    // while Unreachable means the button has nothing there that can be hit, since its own picture
    // takes no touches.
    const Case cases[] = {
        {"a plain tap", [](PointerScene&) {}, PressResult::Clicked},
        {"hidden", [](PointerScene& t) { t.ok->gameObject().setActive(false); },
         PressResult::Inactive},
        {"on a disabled canvas", [](PointerScene& t) { t.canvas->setEnabled(false); },
         PressResult::Inactive},
        {"not interactable", [](PointerScene& t) { t.ok->setInteractable(false); },
         PressResult::NotInteractable},
        {"under a pop-up",
         [](PointerScene& t) {
             // Added after the button, so it lies above it. Centred at 800x600 it covers the whole
             // 300x100 button.
             makePanel(*t.canvas, "Popup", UiPlace::centered({800, 600}));
         },
         PressResult::Covered},
        {"under a pop-up that lets touches through",
         [](PointerScene& t) {
             Image& p = makePanel(*t.canvas, "Popup", UiPlace::centered({800, 600}));
             p.gameObject().addComponent<CanvasGroup>().setBlocksRaycasts(false);
         },
         PressResult::Clicked},
        {"its picture takes no touches",
         [](PointerScene& t) { t.ok->targetGraphic()->setRaycastTarget(false); },
         PressResult::Unreachable},
    };
    for (const Case& c : cases) {
        PointerScene t;
        c.setup(t);
        EXPECT_EQ(t.ui().press(*t.ok), c.expected) << c.what << ": " << describe(c.expected);
        // The result and the effect must agree: only a press reported as Clicked may run the
        // listener.
        EXPECT_EQ(t.clicks, c.expected == PressResult::Clicked ? 1 : 0) << c.what;
    }
}

TEST_F(UiPointerTest, HandlersMayChangeTheListOrDestroyTheButton) {
    int second = 0;
    UiEvent<>::ListenerId id = 0;
    // The handler needs its own id, which is known only once add has returned. It therefore
    // captures the variable by reference, and the variable has to exist before the handler is
    // created.
    id = ok->onClick.add([&] {
        ++second;
        ok->onClick.remove(id);  // a one-shot handler
    });
    // Destroys the button while its own list of listeners is being run. The listener added after
    // this one must still be called.
    ok->onClick.add([&] { world.engine().destroyImmediate(ok->gameObject()); });
    int third = 0;
    ok->onClick.add([&] { ++third; });
    // The handle notices that the button is gone, whereas the plain pointer does not, so ok must
    // not be used after the press.
    const Handle<Button> handle(ok);
    EXPECT_EQ(ui().press(*ok), PressResult::Clicked);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(third, 1);  // the list as it was when the click began
    EXPECT_FALSE(handle);
    // One more frame must pass without trouble now that the pressed button no longer exists.
    world.frame();
}

TEST_F(UiPointerTest, ClickListenersCanBeRemovedAndCleared) {
    // The two pairs of names work on the same list: an id from addListener is taken out by
    // removeListener, and remove then finds nothing left. The first click adds 1 from the scene's
    // own listener and 10 from this one.
    const auto id = ok->onClick.addListener([this] { clicks += 10; });
    ok->click();
    EXPECT_EQ(clicks, 11);
    EXPECT_TRUE(ok->onClick.removeListener(id));
    EXPECT_FALSE(ok->onClick.remove(id));
    ok->click();
    EXPECT_EQ(clicks, 12);
    // This clears the scene's counting listener as well, so the counter stays at 12.
    ok->onClick.removeAllListeners();
    ok->click();
    EXPECT_EQ(clicks, 12);
}

TEST_F(UiPointerTest, DraggingASliderFollowsTheFinger) {
    // The range is 0 to 10 over 1000 pixels, starting at 5. A touch at x 710 gives (710 - 460) /
    // 1000 * 10 = 2.5 and one at 1210 gives 7.5, while 3000 lies past the end and is held at 10.
    Slider& s = makeSlider(*canvas, "Volume", UiPlace::centered({1000, 40}), 0, 10, 5);
    std::vector<float> seen;
    s.onValueChanged.add([&](float v) { seen.push_back(v); });
    // The slider spans x 460..1460 on screen.
    queue(PointerAction::Down, {710, 540});
    queue(PointerAction::Move, {1210, 540});
    queue(PointerAction::Move, {3000, 540});
    // Lifting at the same spot does not change the value, so it must not be reported a second
    // time.
    queue(PointerAction::Up, {3000, 540});
    queue(PointerAction::Move, {460, 540});  // let go: no more changes
    world.frame();
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 7.5f, 10}));
    // The fill shows the value as a share of the range through its right anchor, so 10 of 10 puts
    // it at 1.
    EXPECT_NEAR(s.fillRect()->anchorMax().x, 1, 1e-6f);
}

TEST_F(UiPointerTest, TouchingElsewhereEndsTheEdit) {
    InputField& name = makeInputField(*canvas, "Name", UiPlace::at(Anchor::Top, {600, 80}));
    std::vector<std::string> ended;
    name.onEndEdit.add([&](const std::string& t) { ended.push_back(t); });
    const Vec2 at = centerOf(name.gameObject());
    tap(at, at);
    EXPECT_TRUE(name.isFocused());
    EXPECT_EQ(ui().focusedInput(), &name);
    name.type("ana");
    tap(at, at);  // a second touch on the field keeps editing
    EXPECT_TRUE(ended.empty());
    // This point is over the background, away from the field at the top. Losing the focus reports
    // the typed text exactly once and leaves no field focused.
    tap({50, 1000}, {50, 1000});
    EXPECT_EQ(ended, (std::vector<std::string>{"ana"}));
    EXPECT_FALSE(name.isFocused());
    EXPECT_EQ(ui().focusedInput(), nullptr);
}

}  // namespace
