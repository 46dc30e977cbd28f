/*
 * Checks which keys drive which on-screen controls, first in the table of bindings alone and then
 * on a small screen of real buttons. The fixture builds a canvas, control() adds named buttons to
 * it, and KeyControls turns key names into touches and clicks on them. Touches counts what reaches
 * a control, and the clicked list keeps the names of buttons that fired. Later tests bind keys
 * anew through ControlBindings and the engine's store, and send keys through InputRouter while a
 * text field is edited. The last test compares the table's key names with those keyAt gives.
 */
#include "app/input/KeyMap.h"
#include "app/window/KeyNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/input/InputRouter.h"
#include "app/input/KeyControls.h"
#include "engine/core/ControlBindings.h"
#include "engine/store/SettingsStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

namespace {

using app::KeyAction;
using app::KeyBinding;
using engine::GameObject;

// Counts the touches an on-screen control gets.
class Touches : public engine::Component {
public:
    void onPointerDown(const engine::PointerEvent&) override { ++downs; }
    void onPointerUp(const engine::PointerEvent&) override { ++ups; }
    // Kept as two counts so that a control still held (1 down, 0 up) differs from one let go (1
    // and 1).
    int downs = 0, ups = 0;
};

// A screen holding every control of the key map, each a button in its own spot.
class KeyMapScreen : public ::testing::Test {
protected:
    KeyMapScreen() {
        canvas = &w.object("Canvas");
        canvas->addComponent<engine::Canvas>();
        // The play screen's canvas, as the game's HUD: its buttons are the key map's.
        canvas->addComponent<engine::FocusScope>(false);
    }

    // Places controls in rows of eight, 200 apart across and 150 up, so boxes of 150 x 100 never
    // overlap. The tenth control has count 9: x = 1 * 200 - 700 = -500 and y = 1 * 150 - 300 =
    // -150.
    GameObject& control(std::string_view name) {
        GameObject& o = w.object(std::string(name), canvas);
        const float x = static_cast<float>(count % 8) * 200 - 700;
        const float y = static_cast<float>(count / 8) * 150 - 300;
        ++count;
        o.addComponent<engine::RectLayout>(engine::UiPlace::centered({150, 100}, {x, y}));
        o.addComponent<engine::Image>();
        // The handler keeps references to the fixture and the object, so both must outlive any
        // click. Names are added in the order of the clicks.
        o.addComponent<engine::Button>().onClick.add([this, &o] { clicked.push_back(o.name()); });
        o.addComponent<Touches>();
        return o;
    }
    // The object must carry Touches, as those made by control() do; the result is used without a
    // null check.
    static int downs(GameObject& o) { return o.getComponent<Touches>()->downs; }
    static int ups(GameObject& o) { return o.getComponent<Touches>()->ups; }

    testing_support::TestWorld w;
    GameObject* canvas = nullptr;
    int count = 0;
    std::vector<std::string> clicked;
    // Declared after w because it is built from w's engine; members are destroyed in reverse, so
    // it also goes first.
    app::KeyControls keys{w.engine()};
};

TEST(KeyMap, EveryKeyHasOneMeaningAndEveryControlATarget) {
    std::set<std::string_view> seen;
    for (const KeyBinding& b : app::keyBindings()) {
        EXPECT_FALSE(b.keyLabel.empty());
        EXPECT_FALSE(b.control.empty());
        EXPECT_FALSE(b.keys[0].empty());
        for (std::string_view k : b.keys) {
            // A row may leave key slots after the first empty; they are not keys and would
            // otherwise count as bound twice.
            if (k.empty()) continue;
            EXPECT_TRUE(seen.insert(k).second) << k << " is bound twice";
            // Compares addresses, not contents: the lookup must return the very row in the table,
            // which later tests rely on too.
            EXPECT_EQ(app::bindingFor(k), &b);
        }
        const bool routed = b.action == KeyAction::Hold || b.action == KeyAction::Press;
        // Cuts both ways: a Hold or Press row needs a first target, and a row with another action
        // must have none.
        EXPECT_EQ(!b.targets[0].empty(), routed) << b.keyLabel;
    }
    EXPECT_EQ(app::bindingFor("f5"), nullptr);
    // Unused slots hold empty names, so a lookup that simply compared names could match one of
    // them.
    EXPECT_EQ(app::bindingFor(""), nullptr);
}

TEST(KeyMap, CoversThePhoneControls) {
    // Written out here instead of read from the table, so a key that is dropped or given another
    // action fails by name. Further keys in the table do not fail this test.
    const std::pair<const char*, KeyAction> expected[] = {
        {"w", KeyAction::Hold},          {"up", KeyAction::Hold},
        {"s", KeyAction::Hold},          {"a", KeyAction::Hold},
        {"d", KeyAction::Hold},          {"space", KeyAction::Hold},
        {"left shift", KeyAction::Hold}, {"e", KeyAction::Press},
        {"q", KeyAction::Press},         {"b", KeyAction::Press},
        {"r", KeyAction::Press},         {"t", KeyAction::Press},
        {"p", KeyAction::Press},
        {"escape", KeyAction::Press},    {"f1", KeyAction::ShowKeyMap},
        {"f3", KeyAction::FrameCounter}, {"f11", KeyAction::Fullscreen},
        {"f12", KeyAction::Screenshot},
    };
    for (const auto& [key, action] : expected) {
        const KeyBinding* b = app::bindingFor(key);
        // Stops the test here, since the next check reads through the pointer.
        ASSERT_NE(b, nullptr) << key;
        EXPECT_EQ(b->action, action) << key;
    }
}

TEST_F(KeyMapScreen, EachKeyReachesItsControl) {
    for (const KeyBinding& b : app::keyBindings())
        if (b.action == KeyAction::Hold || b.action == KeyAction::Press) control(b.targets[0]);
    for (const KeyBinding& b : app::keyBindings()) {
        for (std::string_view key : b.keys) {
            if (key.empty() || (b.action != KeyAction::Hold && b.action != KeyAction::Press))
                continue;
            SCOPED_TRACE(std::string(key));
            GameObject* target = w.engine().find("Canvas/" + std::string(b.targets[0]));
            ASSERT_NE(target, nullptr);
            clicked.clear();
            // Several keys may share one control, whose counts carry on from key to key, so each
            // check is relative to this value.
            const int before = downs(*target);
            const auto out = keys.keyDown(key);
            EXPECT_EQ(out.binding, &b);
            EXPECT_EQ(out.target, target);
            if (b.action == KeyAction::Hold) {
                EXPECT_EQ(downs(*target), before + 1);
                EXPECT_TRUE(engine::UiSystem::of(w.engine()).held(*target));
                keys.keyUp(key);
                // Comparing ups with the count of downs works because each key is released before
                // the next is pressed. For a control touched once before, before is 1 and both
                // counts end at 2.
                EXPECT_EQ(ups(*target), before + 1);
                EXPECT_FALSE(engine::UiSystem::of(w.engine()).held(*target));
            } else {
                keys.keyUp(key);
                // The click comes with the key going down, as the next test shows; checking after
                // the release proves that keyUp adds no second one.
                EXPECT_EQ(clicked, std::vector<std::string>{std::string(b.targets[0])});
            }
        }
    }
}

TEST_F(KeyMapScreen, APressFallsToTheNextButtonThatTakesIt) {
    GameObject& drive = control("driveBtnUi");
    control("exitBtnUi");
    drive.setActive(false);  // driving: the drive button is hidden, E leaves the car
    EXPECT_EQ(keys.keyDown("e").target, w.engine().find("Canvas/exitBtnUi"));
    EXPECT_EQ(clicked, std::vector<std::string>{"exitBtnUi"});

    GameObject& pause = control("pauseBtn");
    control("resumeBtn");
    // The other way to be passed over: the pause button stays active but takes no presses, so
    // Escape goes on to resume.
    pause.getComponent<engine::Button>()->setInteractable(false);
    clicked.clear();
    keys.keyDown("escape");
    EXPECT_EQ(clicked, std::vector<std::string>{"resumeBtn"});
}

TEST_F(KeyMapScreen, AKeyWithNothingOnScreenDoesNothing) {
    GameObject& boost = control("boosterBtn");
    boost.getComponent<engine::Button>()->setInteractable(false);
    const auto out = keys.keyDown("b");
    // The binding is still reported without a target, so a caller can tell a known key with
    // nothing to press from an unknown key.
    EXPECT_NE(out.binding, nullptr);
    EXPECT_EQ(out.target, nullptr);
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(keys.keyDown("w").target, nullptr);  // no pedals while walking
    keys.keyUp("w");
}

// A control goes down with the first of its keys and up with the last. W then Up gives one down;
// letting go of W gives no up, as Up still holds it.
TEST_F(KeyMapScreen, TwoKeysOnOnePedalHoldItOnce) {
    GameObject& throttle = control("Throttle");
    keys.keyDown("w");
    keys.keyDown("up");
    EXPECT_EQ(downs(throttle), 1);
    keys.keyUp("w");
    EXPECT_EQ(ups(throttle), 0);
    EXPECT_TRUE(engine::UiSystem::of(w.engine()).held(throttle));
    keys.keyUp("up");
    EXPECT_EQ(ups(throttle), 1);
}

TEST_F(KeyMapScreen, LettingGoOfEverythingLiftsEveryHeldControl) {
    GameObject& throttle = control("Throttle");
    GameObject& left = control("SteerLeft");
    keys.keyDown("w");
    keys.keyDown("up");
    keys.keyDown("a");
    keys.releaseAll();
    // One up although two keys held the throttle: the lift is per control, not per key.
    EXPECT_EQ(ups(throttle), 1);
    EXPECT_EQ(ups(left), 1);
    keys.keyUp("w");  // the key's own release later changes nothing
    EXPECT_EQ(ups(throttle), 1);
}

TEST_F(KeyMapScreen, APlayersBindingsDriveTheControlsAndAreStored) {
    GameObject& throttle = control("Throttle");
    control("boosterBtn");
    engine::ControlBindings& bindings = engine::ControlBindings::of(w.engine());
    app::declareActions(bindings);
    // Gives the name an action is stored under: "throttle" becomes "throttle_Binding", which is
    // read back below.
    const auto keyOf = [](std::string_view id) { return std::string(id) + "_Binding"; };
    bindings.keepIn(w.engine().store(), keyOf);
    ASSERT_EQ(bindings.bind("throttle", "i").result, engine::ControlBindings::Result::Bound);
    EXPECT_EQ(keys.keyDown("w").target, nullptr);  // W no longer drives
    EXPECT_EQ(keys.keyDown("i").target, &throttle);
    EXPECT_EQ(keys.walk().y, 1);  // and walks forward, as W did
    keys.keyUp("i");
    EXPECT_EQ(ups(throttle), 1);
    // The pad's trigger was left alone; swapping boost onto it moves the throttle to X.
    EXPECT_EQ(keys.keyDown("pad righttrigger").target, &throttle);
    keys.keyUp("pad righttrigger");
    // The third argument asks for a swap when the key is taken. Boost gets the right trigger and
    // the throttle gets pad X in return, which the presses below confirm.
    EXPECT_EQ(bindings.bind("boost", "pad righttrigger", true).result,
              engine::ControlBindings::Result::Swapped);
    clicked.clear();
    keys.keyDown("pad righttrigger");
    EXPECT_EQ(clicked, std::vector<std::string>{"boosterBtn"});
    EXPECT_EQ(keys.keyDown("pad x").target, &throttle);
    // Neither w nor up is left in the list. The stored order also differs from the label's, which
    // shows the keyboard key first.
    EXPECT_EQ(w.engine().store().getString("throttle_Binding"), "pad dpup,i,pad x");
    // The key map (F1) shows what the player bound; an action left alone keeps its label.
    EXPECT_EQ(app::keyLabelOf(*app::bindingById("throttle"), &bindings), "I / pad D-up / pad X");
    EXPECT_EQ(app::keyLabelOf(*app::bindingById("brake"), &bindings), "S / Down / LT");
    // A null pointer is accepted for the bindings and gives the same label as an action left
    // alone.
    EXPECT_EQ(app::keyLabelOf(*app::bindingById("brake"), nullptr), "S / Down / LT");
    // The window's own keys stay where they are.
    EXPECT_EQ(keys.rowFor("f1")->action, KeyAction::ShowKeyMap);
    // While the controls page listens, nothing drives.
    bindings.setListening(true);
    EXPECT_EQ(keys.keyDown("pad x").target, nullptr);
}

TEST_F(KeyMapScreen, KeysTypeRatherThanDriveWhileAFieldIsEdited) {
    GameObject& brake = control("Brake");
    GameObject& field = w.object("NameField", canvas);
    field.addComponent<engine::RectLayout>(engine::UiPlace::centered({300, 80}, {0, 400}));
    field.addComponent<engine::Image>();
    field.addComponent<engine::InputField>();
    engine::UiSystem& ui = engine::UiSystem::of(w.engine());
    // A full press and release on the field gives it the focus; without it S would go to the
    // brake.
    ui.pointerDown(field);
    ui.pointerUp(field);
    ASSERT_NE(ui.focusedInput(), nullptr);
    EXPECT_EQ(keys.keyDown("s").target, nullptr);
    EXPECT_EQ(downs(brake), 0);
    // Through the window's routing: typed text goes in, Backspace deletes, Enter ends the edit.
    app::InputRouter input(w.engine());
    input.text("Anna");
    input.key("backspace", true);
    input.key("backspace", false);
    // A key event alone types nothing, as letters arrive through text(). "Anna" less one letter is
    // "Ann", and this S adds none.
    input.key("s", true);
    input.key("s", false);
    EXPECT_EQ(downs(brake), 0);
    input.key("return", true);
    EXPECT_EQ(ui.focusedInput(), nullptr);
    EXPECT_EQ(field.getComponent<engine::InputField>()->text(), "Ann");
}

}  // namespace

// Keys are read by their place on the keyboard: a key of the map that names no place could never
// be pressed.
TEST(KeyMap, EveryKeyIsAPlaceOnTheKeyboard) {
    // keyAt only leads from a place to a name, so the names of places 0 to 511 are gathered first
    // and each key is looked up among them.
    std::set<std::string> places;
    for (int place = 0; place < 512; ++place)
        if (std::string name = app::keyAt(place); !name.empty()) places.insert(name);
    for (const KeyBinding& b : app::keyBindings())
        for (std::string_view key : b.keys)
            if (!key.empty()) {
                EXPECT_TRUE(places.count(std::string(key))) << key;
            }
    // A place below the range gives an empty name, the same answer as a place without a key.
    EXPECT_EQ(app::keyAt(-1), "");
}
