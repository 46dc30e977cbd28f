// The game's own screens walked with the keyboard alone, through the window's key routing: the
// kit marks each screen's main and back buttons, the focus ring does the rest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/window/GlOffscreenRenderer.h"
#include "app/input/KeyControls.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ConstantValues.h"
#include "game/core/SceneNames.h"
#include "scenes/BuildList.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;

class ScreenKeysTest : public ::testing::Test {
protected:
    ScreenKeysTest() {
        w.engine().device().setSystemMemoryMb(4096);
        scenes::registerBuildList(w.engine().scenes());
        w.engine().input().setScreenSize({1280, 720});
    }

    void load(game::SceneInfo scene) {
        w.engine().loadSceneNow(scene.index);
        w.frames(2);
    }
    // A key struck as the window strikes it: down, a frame, up.
    void key(const std::string& name, bool shift = false) {
        w.engine().input().setKey(name, true);
        keys.keyDown(name, shift);
        w.frame();
        w.engine().input().setKey(name, false);
        keys.keyUp(name);
        w.frame();
    }
    bool shown(const std::string& name) {
        const auto all = w.engine().findAllNamed(name, false);
        return !all.empty() && all.front()->activeInHierarchy();
    }
    // With CITYROAM_LAYOUT_SHOTS set, a picture of the screen as it is, to look at the ring.
    void shot(const std::string& name) {
        const char* dir = std::getenv("CITYROAM_LAYOUT_SHOTS");
        if (!dir) return;
        std::filesystem::create_directories(dir);
        std::string error;
        EXPECT_TRUE(renderer.screenshot(w.engine(), std::string(dir) + "/keys-" + name + ".png",
                                        error))
            << error;
    }
    std::string focused() {
        engine::Button* b = engine::UiSystem::of(w.engine()).focusRing().focused();
        return b ? b->gameObject().name() : std::string("none");
    }

    testing_support::TestWorld w;
    app::KeyControls keys{w.engine()};
    app::GlOffscreenRenderer renderer{w.log()};
};

TEST_F(ScreenKeysTest, TheMainMenuAndItsPopUpsWithoutAMouse) {
    load(game::Scenes::MainMenu);
    // A new day opens the daily reward over the menu: Enter claims the day, Escape closes it.
    ASSERT_TRUE(shown("panel_DailyReward"));
    const int coins = game::ConstantValues::CoinsTotal();
    key("return");
    w.seconds(0.5);
    EXPECT_GT(game::ConstantValues::CoinsTotal(), coins);
    while (shown("panelReward")) key("escape");
    key("escape");
    EXPECT_FALSE(shown("panel_DailyReward"));

    // Escape asks before leaving, and Escape again stays.
    key("escape");
    EXPECT_TRUE(shown("panel_exit"));
    key("escape");
    EXPECT_FALSE(shown("panel_exit"));
    EXPECT_FALSE(w.engine().quitRequested());

    // The arrows show and walk a focus; Space presses it.
    key("down");
    EXPECT_EQ(focused(), "Btn_Open_CarSelection");
    key("down");
    EXPECT_EQ(focused(), "Btn_Open_Garage");
    shot("menu");
    key("up");
    key("space");
    w.seconds(0.6);
    EXPECT_TRUE(shown("panel_Garage"));
    // The focus moved to the showroom, onto its way on.
    EXPECT_EQ(focused(), "Btn_Open_PlayerSel");
    key("escape");
    w.seconds(0.6);
    EXPECT_TRUE(shown("panel_Mainmenu"));
    EXPECT_FALSE(shown("panel_Garage"));
}

TEST_F(ScreenKeysTest, TheCityTakesItsKeysAndItsPopUpsTheMenuKeys) {
    load(game::Scenes::GamePlay);
    ASSERT_TRUE(shown("ObjectivePanel"));
    key("return");  // LET'S GO
    EXPECT_FALSE(shown("ObjectivePanel"));

    // On the play screen the arrows walk the character and Escape pauses; no focus shows.
    key("up");
    EXPECT_EQ(focused(), "none");
    key("escape");
    ASSERT_TRUE(shown("panelPause"));
    EXPECT_EQ(w.engine().time().timeScale(), 0);
    // On the pause card the menu keys walk its buttons; Escape resumes.
    key("tab");
    EXPECT_EQ(focused(), "Btn_Resume");
    key("tab");
    EXPECT_EQ(focused(), "Btn_Setting");
    shot("pause");
    key("tab", true);
    EXPECT_EQ(focused(), "Btn_Resume");
    key("escape");
    EXPECT_FALSE(shown("panelPause"));
    EXPECT_EQ(w.engine().time().timeScale(), 1);
    EXPECT_EQ(focused(), "none");
}

}  // namespace
