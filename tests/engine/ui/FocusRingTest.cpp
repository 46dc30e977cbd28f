/*
 * Walks a keyboard focus through a small menu, a pop-up and a driving screen, and checks which
 * button each key lands on or presses. Moves go straight to the focus ring, whose return value
 * tells whether it used the key or leaves it to the game. Clicks are recorded by name in the order
 * they happen. After something is opened, closed or destroyed, most tests run a frame so that the
 * ring can catch up.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// A menu as the kit lays one out, a pop-up over it and a driving screen beside it:
//
//        PLAY (main)
//        SHOP
//   SETTINGS   EXIT (back)
//
// The pop-up (a dimmer over everything with one OK button) and the driving screen (a walked-
// out scope with a PAUSE button) start hidden.
struct MenuScene {
    MenuScene() {
        // A fixed screen size comes first, so the places of the buttons do not depend on the
        // machine running the test.
        world.engine().input().setScreenSize({1920, 1080});
        Canvas& canvas = makeCanvas(world.engine(), "Canvas");
        menu = &makeGroup(canvas, "Menu");
        add(*menu, "PLAY", {0, 200}).setRole(ButtonRole::Main);
        add(*menu, "SHOP", {0, 60});
        add(*menu, "SETTINGS", {-200, -80});
        add(*menu, "EXIT", {200, -80}).setRole(ButtonRole::Back);

        // The panel fills the canvas and is made after the menu, so once active it lies over every
        // menu button.
        popUp = &makePanel(canvas, "PopUp", UiPlace::fill(), {0, 0, 0, 0.5f}).gameObject();
        popUp->addComponent<FocusScope>();
        add(*popUp, "OK", {0, 0});
        popUp->setActive(false);

        Canvas& hud = makeCanvas(world.engine(), "Hud", 5);
        // The false makes this a scope that keys do not walk, unlike the pop-up's.
        hud.gameObject().addComponent<FocusScope>(false);
        driving = &hud.gameObject();
        add(*driving, "PAUSE", {800, 450});
        driving->setActive(false);
        // One frame is run before a test looks at the scene, so each starts from a settled screen.
        world.frame();
    }
    Button& add(GameObject& parent, const std::string& name, Vec2 at) {
        Button& b = makeButton(parent, name, UiPlace::centered({300, 100}, at), name);
        // The name is captured by value because the handler outlives this call. The handler also
        // holds the scene's address, so the scene must stay where it was built.
        b.onClick.add([this, name] { pressed.push_back(name); });
        buttons[name] = &b;
        return b;
    }
    FocusRing& ring() { return UiSystem::of(world.engine()).focusRing(); }
    std::string focused() {
        Button* b = ring().focused();
        return b ? b->gameObject().name() : std::string("none");
    }
    std::vector<std::string> names(const std::vector<Button*>& list) {
        std::vector<std::string> out;
        for (const Button* b : list) out.push_back(b->gameObject().name());
        return out;
    }

    testing_support::TestWorld world;
    GameObject* menu = nullptr;
    GameObject* popUp = nullptr;
    GameObject* driving = nullptr;
    // Plain pointers by name. Entries are not removed when a button is destroyed, so one must not
    // be used after that.
    std::map<std::string, Button*> buttons;
    std::vector<std::string> pressed;
};

// Each test builds its own scene, so presses and focus do not carry over to the next.
class FocusRingTest : public ::testing::Test, public MenuScene {};

TEST_F(FocusRingTest, TheScreenIsWhatAFingerCouldTapInReadingOrder) {
    // Reading order goes from top to bottom and then left to right, by position. The hidden OK and
    // PAUSE buttons are not listed.
    EXPECT_EQ(names(ring().screen()),
              (std::vector<std::string>{"PLAY", "SHOP", "SETTINGS", "EXIT"}));
    buttons["SHOP"]->setInteractable(false);
    EXPECT_EQ(names(ring().screen()), (std::vector<std::string>{"PLAY", "SETTINGS", "EXIT"}));
    // Under the pop-up's dimmer only the pop-up is left.
    popUp->setActive(true);
    EXPECT_EQ(names(ring().screen()), (std::vector<std::string>{"OK"}));
}

TEST_F(FocusRingTest, EnterAndEscapePressTheMarkedButtonsWithoutAFocus) {
    // Without a focus, Confirm goes to the button with the Main role and Back to the one with the
    // Back role. Neither makes the focus appear.
    EXPECT_TRUE(ring().move(FocusMove::Confirm));
    EXPECT_TRUE(ring().move(FocusMove::Back));
    EXPECT_EQ(pressed, (std::vector<std::string>{"PLAY", "EXIT"}));
    EXPECT_FALSE(ring().shown());
    // Space presses only a focused button: without one it is the game's (the handbrake).
    EXPECT_FALSE(ring().move(FocusMove::Activate));
}

TEST_F(FocusRingTest, TheFirstMoveShowsTheFocusOnTheMainButtonAndLaterOnesWalk) {
    struct Step {
        FocusMove move;
        const char* lands;
    };
    // SETTINGS and EXIT are equally far from SHOP, and Down lands on the first in reading order. A
    // move with nothing further in its direction stays put but still returns true, so the key does
    // not reach the game.
    const Step steps[] = {
        {FocusMove::Down, "PLAY"},  // only shows it
        {FocusMove::Down, "SHOP"},          {FocusMove::Down, "SETTINGS"},
        {FocusMove::Right, "EXIT"},         {FocusMove::Right, "EXIT"},  // nothing further
        {FocusMove::Up, "SHOP"},            {FocusMove::Next, "SETTINGS"},
        {FocusMove::Next, "EXIT"},          {FocusMove::Next, "PLAY"},  // Tab wraps round
        {FocusMove::Previous, "EXIT"},      {FocusMove::Left, "SETTINGS"},
    };
    for (const Step& s : steps) {
        EXPECT_TRUE(ring().move(s.move));
        EXPECT_EQ(focused(), s.lands) << "after move " << static_cast<int>(s.move);
    }
    EXPECT_TRUE(pressed.empty());
}

TEST_F(FocusRingTest, EnterAndSpacePressTheFocusedButtonWhichLooksFocused) {
    // The first move only shows the focus on PLAY; the second walks on to SHOP.
    ring().move(FocusMove::Next);
    ring().move(FocusMove::Next);
    Button& shop = *buttons["SHOP"];
    EXPECT_TRUE(shop.focused());
    EXPECT_EQ(&shop.currentLook(), &shop.looks().focused);
    // The ring is drawn round it, over its label, and takes no pointers.
    GameObject* ringObject = shop.gameObject().find("FocusRing");
    ASSERT_NE(ringObject, nullptr);
    EXPECT_TRUE(ringObject->activeInHierarchy());
    // Later children are drawn over earlier ones, so the ring has to be the last.
    EXPECT_EQ(shop.gameObject().children().back(), ringObject);
    // The point tested lies 4 units inside the ring's top edge, where a ring that took pointers
    // would be hit.
    const UiBox around = *RectLayout::boxOf(*ringObject);
    for (GameObject* hit : UiSystem::of(world.engine()).hitTest({around.center.x, around.top() - 4}))
        EXPECT_FALSE(hit->isChildOf(*ringObject)) << hit->path();

    EXPECT_TRUE(ring().move(FocusMove::Confirm));
    EXPECT_TRUE(ring().move(FocusMove::Activate));
    EXPECT_EQ(pressed, (std::vector<std::string>{"SHOP", "SHOP"}));
}

TEST_F(FocusRingTest, APointerPressHidesTheFocus) {
    ring().move(FocusMove::Down);
    ASSERT_TRUE(ring().shown());
    // The press is in a corner, away from the buttons: any press hides the focus, not just one
    // that clicks something.
    world.engine().input().queuePointer(PointerAction::Down, {10, 10});
    world.engine().input().queuePointer(PointerAction::Up, {10, 10});
    world.frame();
    EXPECT_FALSE(ring().shown());
    EXPECT_FALSE(buttons["PLAY"]->focused());
    // The ring object stays under its button and is only switched off.
    EXPECT_FALSE(buttons["PLAY"]->gameObject().find("FocusRing")->activeSelf());
    // Enter goes back to the main button.
    ring().move(FocusMove::Confirm);
    EXPECT_EQ(pressed, (std::vector<std::string>{"PLAY"}));
}

TEST_F(FocusRingTest, AFocusFollowsAPopUpOpenedOverItAndComesBackAfter) {
    ring().move(FocusMove::Down);
    ring().move(FocusMove::Down);
    ASSERT_EQ(focused(), "SHOP");
    // The change is made without telling the ring, which finds out in the next frame and moves the
    // focus to the pop-up's button.
    popUp->setActive(true);
    world.frame();
    EXPECT_EQ(focused(), "OK");
    EXPECT_FALSE(buttons["SHOP"]->focused());
    // The pop-up's only button closes it with Escape as with Enter.
    buttons["OK"]->onClick.add([this] { popUp->setActive(false); });
    // OK has no Back role; it is pressed because it is the only button there.
    EXPECT_TRUE(ring().move(FocusMove::Back));
    world.frame();
    // The focus returns to the main button, not to SHOP, where it was before the pop-up opened.
    EXPECT_EQ(focused(), "PLAY");
    EXPECT_EQ(pressed, (std::vector<std::string>{"OK"}));
}

TEST_F(FocusRingTest, APlayScreenLeavesEveryKeyToTheGame) {
    menu->setActive(false);
    driving->setActive(true);
    world.frame();
    // False for each move means that the key was not used and the game may have it.
    for (FocusMove m : {FocusMove::Up, FocusMove::Next, FocusMove::Confirm, FocusMove::Activate,
                        FocusMove::Back})
        EXPECT_FALSE(ring().move(m)) << static_cast<int>(m);
    EXPECT_FALSE(ring().shown());
    EXPECT_TRUE(pressed.empty());
    // A pop-up over the driving screen is walked again.
    popUp->setActive(true);
    // Works without a frame in between, so the ring looks at the current screen when the key comes
    // and does not wait for an update.
    EXPECT_TRUE(ring().move(FocusMove::Confirm));
    EXPECT_EQ(pressed, (std::vector<std::string>{"OK"}));
}

TEST_F(FocusRingTest, AFocusedButtonDestroyedLeavesTheRingOnTheNextOne) {
    ring().move(FocusMove::Down);
    world.engine().destroy(buttons["PLAY"]->gameObject());
    // The object goes at the end of the first frame; the second lets the ring find it gone and
    // choose another button.
    world.frame();
    world.frame();
    EXPECT_EQ(focused(), "SHOP");
    // The old ring object was a child of the destroyed button, so the new focus needs one of its
    // own.
    EXPECT_NE(buttons["SHOP"]->gameObject().find("FocusRing"), nullptr);
}

}  // namespace

namespace {

TEST_F(FocusRingTest, APopUpWithoutAMainButtonTakesEnterAsItsWayOut) {
    // Made beside the pop-up, as the newest child of the same parent, so it covers the menu while
    // the pop-up itself stays hidden.
    GameObject& ask = makePanel(*popUp->parent(), "Ask", UiPlace::fill(), {0, 0, 0, 0.5f}).gameObject();
    ask.addComponent<FocusScope>();
    add(ask, "QUIT", {-200, 0});
    add(ask, "STAY", {200, 0}).setRole(ButtonRole::Back);
    world.frame();
    // No button here is Main, so Confirm falls back to the one marked Back. Both keys press STAY,
    // and QUIT needs a focus or a tap.
    EXPECT_TRUE(ring().move(FocusMove::Confirm));
    EXPECT_TRUE(ring().move(FocusMove::Back));
    EXPECT_EQ(pressed, (std::vector<std::string>{"STAY", "STAY"}));
    // A menu's back button is no default: Enter there wants a main button or a focus.
    ask.setActive(false);
    buttons["PLAY"]->setRole(ButtonRole::None);
    // EXIT still has the Back role, but the menu was given no scope as the panel was, so Confirm
    // is left unused.
    EXPECT_FALSE(ring().move(FocusMove::Confirm));
}

}  // namespace
