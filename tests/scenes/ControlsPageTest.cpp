// The controls page of the settings card, on the card as the menu builds it: a CHANGE waits for
// the next input, a taken one is refused and swapped on a second press, RESET goes back.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ControlBindings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "game/core/StoredKeys.h"
#include "game/menus/ControlsPage.h"
#include "game/menus/SettingPanel.h"
#include "scenes/kit/Screen.h"
#include "scenes/menu/SettingsPanel.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::ControlBindings;

// Holds a world with two declared actions and the settings card built on a canvas. After
// construction the controls page is open, so each test starts from row 0 for throttle and row 1
// for brake, both on their default inputs.
class ControlsPageTest : public ::testing::Test {
protected:
    ControlsPageTest() {
        w.engine().input().setScreenSize({1280, 720});
        ControlBindings& b = ControlBindings::of(w.engine());
        // Declaration order decides the row order. Each list mixes keyboard and pad inputs, which
        // the page shows in separate columns.
        b.declare("throttle", "throttle", {"w", "up", "pad righttrigger"});
        b.declare("brake", "brake", {"s", "down", "pad lefttrigger"});
        // Gives the bindings a store and a way to turn an action id into its key, so "throttle" is
        // saved under "throttle_Binding".
        b.keepIn(w.engine().store(), [](std::string_view id) {
            return game::StoredKeys::Binding.forName(id);
        });
        engine::Canvas& canvas = scenes::kit::canvas(w.engine(), "Canvas");
        settings = scenes::buildSettingsPanel(canvas, "panel_Setting").panel;
        settings->gameObject().setActive(true);
        w.frame();
        // The page is reached through the card's own button, so a broken link between card and
        // page fails here rather than in a later check.
        press("Btn_Open_Controls");
        page = w.engine().find("Canvas/panel_SettingControls")->getComponent<game::ControlsPage>();
    }
    // Several objects may share a name, so this tries each one that has a button and stops at the
    // first the UI system accepts. One frame then lets the click take effect. FAIL ends only this
    // helper, not the test that called it.
    void press(const std::string& name) {
        for (engine::GameObject* o : w.engine().findAllNamed(name))
            if (auto* b = o->getComponent<engine::Button>();
                b && engine::UiSystem::of(w.engine()).press(*b) == engine::PressResult::Clicked)
                return w.frame();
        FAIL() << name << " could not be pressed";
    }
    // Each row has a button of the same name, so the full path with the row number is needed to
    // pick one.
    void changeRow(int row) {
        auto* b = w.engine().find("Canvas/panel_SettingControls/Card/Row" + std::to_string(row) +
                                  "/Btn_Change")
                      ->getComponent<engine::Button>();
        ASSERT_EQ(engine::UiSystem::of(w.engine()).press(*b), engine::PressResult::Clicked);
        w.frame();
    }
    // A key struck while the page listens.
    void strike(const std::string& input) {
        // Press and release each get a frame of their own, so the input is seen going down and is
        // up again before the next strike.
        w.engine().input().setKey(input, true);
        w.frame();
        w.engine().input().setKey(input, false);
        w.frame();
    }
    std::string text(int row, const char* column) {
        return w.engine()
            .find("Canvas/panel_SettingControls/Card/Row" + std::to_string(row) + "/" + column)
            ->getComponent<engine::TextLabel>()
            ->text();
    }
    std::string message() { return page->txtMessage->text(); }

    testing_support::TestWorld w;
    game::SettingPanel* settings = nullptr;
    game::ControlsPage* page = nullptr;
};

TEST_F(ControlsPageTest, ListsEveryActionAndHidesTheSpareRows) {
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->gameObject().activeInHierarchy());
    EXPECT_EQ(text(0, "Action"), "throttle");
    EXPECT_EQ(text(0, "Keys"), "W / Up");
    EXPECT_EQ(text(0, "Pad"), "RT");
    EXPECT_EQ(text(1, "Keys"), "S / Down");
    // With two actions declared, rows 0 and 1 are in use and row 2 is the first spare.
    EXPECT_FALSE(w.engine().find("Canvas/panel_SettingControls/Card/Row2")->activeSelf());
}

TEST_F(ControlsPageTest, AKeyPressedAfterChangeIsBoundAndStored) {
    changeRow(0);
    EXPECT_TRUE(ControlBindings::of(w.engine()).listening());
    strike("i");
    EXPECT_FALSE(ControlBindings::of(w.engine()).listening());
    EXPECT_EQ(text(0, "Keys"), "I");
    EXPECT_EQ(text(0, "Pad"), "RT");
    EXPECT_EQ(message(), "THROTTLE is on I.");
    // The new key replaces both old keys, w and up, while the pad input stays. The new input goes
    // to the end of the stored list.
    EXPECT_EQ(w.engine().store().getString("throttle_Binding"), "pad righttrigger,i");
    // A pad button binds the pad column.
    changeRow(1);
    strike("pad x");
    EXPECT_EQ(text(1, "Pad"), "X");
    EXPECT_EQ(text(1, "Keys"), "S / Down");
}

TEST_F(ControlsPageTest, ATakenKeyIsRefusedThenSwappedOnASecondPress) {
    changeRow(0);
    strike("s");
    EXPECT_EQ(message(), "S is BRAKE's: press it again to swap them.");
    EXPECT_EQ(text(0, "Keys"), "W / Up");
    // A refusal leaves the page listening, which is what lets the second press count as the
    // confirmation.
    EXPECT_TRUE(ControlBindings::of(w.engine()).listening());
    strike("s");
    EXPECT_EQ(message(), "Swapped: THROTTLE is on S, BRAKE on W / Up.");
    EXPECT_EQ(text(0, "Keys"), "S");
    // Brake gives up s, keeps down, and receives both of throttle's former keys after it.
    EXPECT_EQ(text(1, "Keys"), "Down / W / Up");

    // Escape gives up without a change; RESET puts both back.
    changeRow(0);
    strike("escape");
    EXPECT_EQ(message(), "Nothing changed.");
    EXPECT_EQ(text(0, "Keys"), "S");
    press("Btn_ResetControls");
    EXPECT_EQ(text(0, "Keys"), "W / Up");
    // Reset removes the stored entry instead of writing the defaults, so an action without an
    // entry is on its declared inputs.
    EXPECT_FALSE(w.engine().store().hasKey("throttle_Binding"));
    // BACK closes the page, and a page closed while listening stops listening.
    changeRow(0);
    press("Btn_Close_Controls");
    EXPECT_FALSE(page->gameObject().activeInHierarchy());
    EXPECT_FALSE(ControlBindings::of(w.engine()).listening());
}

}  // namespace
