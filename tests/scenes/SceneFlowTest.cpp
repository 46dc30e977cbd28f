/*
 * Plays the game from its first scene by pressing buttons at full object paths, and checks which
 * scene each route ends in. The order of steps matters: the policy must be accepted before the
 * menu opens, the daily reward closed before the main panel is used, and the overlay waited out
 * between panels. Waiting for a scene means running frames until its name is active or a time
 * limit passes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/RecordingUrlOpener.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/core/AdManager.h"
#include "game/core/GameManager.h"
#include "game/core/RecordingAdService.h"
#include "game/core/SoundManager.h"
#include "game/core/SceneNames.h"
#include "scenes/BuildList.h"
#include "tests/support/TestWorld.h"

namespace scenes {
namespace {

using testing_support::TestWorld;

// The game as the app starts it, played through its buttons.
class SceneFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registration comes first because the scene is loaded by index. No frame has run when a
        // test body begins.
        registerBuildList(w.engine().scenes());
        w.engine().loadSceneNow(game::Scenes::First.index);
    }

    engine::GameObject* object(const std::string& path) { return w.engine().find(path); }
    // Taps a button as a player would; it must be reachable.
    void tap(const std::string& path) {
        engine::GameObject* o = object(path);
        ASSERT_NE(o, nullptr) << path;
        engine::Button* b = o->getComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << path;
        EXPECT_EQ(engine::UiSystem::of(w.engine()).press(*b), engine::PressResult::Clicked) << path;
    }
    // Frames until the scene is active, at most `limit` seconds.
    bool reaches(const std::string& scene, double limit = 12) {
        // The limit runs on real time because the policy panel sets the time scale to 0; a scaled
        // clock would stand still and the loop might never end.
        const double end = w.engine().time().realtimeSinceStartup() + limit;
        while (w.engine().scenes().activeName() != scene &&
               w.engine().time().realtimeSinceStartup() < end)
            w.frame();
        // Compares once more, because the loop also ends when time runs out.
        return w.engine().scenes().activeName() == scene;
    }
    void acceptPolicy() {
        // The policy panel appears only after a delay, so its button can't be tapped right after
        // loading.
        w.seconds(2.2);
        ASSERT_NE(object("Canvas/LoadingPanel/panelPolicy"), nullptr);
        ASSERT_TRUE(object("Canvas/LoadingPanel/panelPolicy")->activeSelf());
        tap("Canvas/LoadingPanel/panelPolicy/Box/AcceptPolicy");
    }

    // The daily reward greets every regular arrival at the main menu; its close button leads
    // to the main panel.
    void toMainPanel() {
        ASSERT_TRUE(reaches("MainMenu"));
        w.frame();
        tap("Canvas/panel_DailyReward/Card/Btn_Close_DailyReward");
    }
    // Behind the menu's transition overlay.
    void afterOverlay() { w.seconds(0.6); }

    TestWorld w;
};

TEST_F(SceneFlowTest, FirstSceneStartsTheManagersAndOpensTheMainMenuAfterThePolicy) {
    EXPECT_NE(game::GameManager::Instance, nullptr);
    EXPECT_NE(game::AdManager::instance, nullptr);
    EXPECT_NE(game::SoundManager::instance, nullptr);
    w.frame();
    // The fallback of 0 differs from the expected 150, so a missing entry fails the check.
    EXPECT_EQ(w.engine().store().getInt("Bucks", 0), 150);

    w.seconds(2.2);
    ASSERT_TRUE(object("Canvas/LoadingPanel/panelPolicy")->activeSelf());
    // The game is held at time scale 0 while the panel is up. Five more seconds must not move it
    // on; only accepting restores the scale to 1.
    EXPECT_EQ(w.engine().time().timeScale(), 0);
    w.seconds(5);
    EXPECT_EQ(w.engine().scenes().activeIndex(), game::Scenes::First.index) << "waits for the player";

    tap("Canvas/LoadingPanel/panelPolicy/Box/AcceptPolicy");
    EXPECT_EQ(w.engine().time().timeScale(), 1);
    ASSERT_TRUE(reaches("MainMenu"));
    EXPECT_EQ(w.engine().scenes().activeIndex(), 1);
    EXPECT_NE(game::GameManager::Instance, nullptr) << "the managers outlive the first scene";
    EXPECT_NE(game::AdManager::instance, nullptr);
    EXPECT_NE(game::SoundManager::instance, nullptr);
}

TEST_F(SceneFlowTest, ThePolicyLinkOpensTheConfiguredPage) {
    w.seconds(2.2);
    tap("Canvas/LoadingPanel/panelPolicy/Box/OpenUrl");
    // The test world's opener records addresses instead of opening them. The cast is to a
    // reference, so any other kind of opener would throw here.
    auto& opener = dynamic_cast<engine::RecordingUrlOpener&>(w.engine().urlOpener());
    ASSERT_EQ(opener.opened().size(), 1u);
    EXPECT_TRUE(engine::Device::isWebUrl(opener.opened()[0])) << opener.opened()[0];
    EXPECT_TRUE(object("Canvas/LoadingPanel/panelPolicy")->activeSelf())
        << "reading the policy is not accepting it";
}

TEST_F(SceneFlowTest, EveryRouteOfTheMainGameLandsOnAScene) {
    acceptPolicy();
    ASSERT_TRUE(reaches("MainMenu"));
    // The manager takes ownership of the service and the returned reference is used to query it
    // later. The swap comes after MainMenu is reached, so only the requests from here on are
    // recorded.
    auto& ads = game::AdManager::instance->useService(std::make_unique<game::RecordingAdService>());

    toMainPanel();
    tap("Canvas/panel_Mainmenu/Btn_Open_CarSelection");
    afterOverlay();
    tap("Canvas/panel_Garage/Btn_Open_PlayerSel");
    afterOverlay();
    tap("Canvas/panel_playerSelection/Btn_Open_ModePanel");
    afterOverlay();
    tap("Canvas/panel_ModSel/Card/Btn_ModeSet");
    ASSERT_TRUE(reaches("GamePlay"));
    // Entering gameplay by this route must have asked for the ad at the start of loading.
    EXPECT_TRUE(ads.asked(game::AdSite::LoadingStart));

    // The gameplay scene's own ways out (pause, water) are played in its own tests.
    w.engine().scenes().load(1);
    toMainPanel();
    tap("Canvas/panel_Mainmenu/Btn_Open_SpinWheel");
    ASSERT_TRUE(reaches("SpinWheel"));
    EXPECT_EQ(w.engine().scenes().activeIndex(), 2);
    // The wheels are nested: Fortune Wheel is entered from Spin Wheel and goes back there, and
    // only Spin Wheel's own back button returns to the menu.
    tap("Canvas/Panel/Btn_FortuneWheel");
    ASSERT_TRUE(reaches("FortuneWheel"));
    tap("Canvas/Panel/Btn_Back");
    ASSERT_TRUE(reaches("SpinWheel"));
    tap("Canvas/Panel/BtnBack");
    ASSERT_TRUE(reaches("MainMenu"));
}

TEST_F(SceneFlowTest, TheGarageScreensChangeScenesThroughTheLoadingScene) {
    acceptPolicy();
    toMainPanel();
    tap("Canvas/panel_Mainmenu/Btn_Open_Garage");
    // One frame is enough to be in the Loading scene, which shows that the change passes through
    // it and not straight to the target.
    w.frame();
    EXPECT_EQ(w.engine().scenes().activeName(), "Loading");
    ASSERT_TRUE(reaches("ModeSelection"));
    // 1 is the main menu's index, recorded as the scene the player came from.
    EXPECT_EQ(game::GameManager::Instance->PreviousScene, 1);

    tap("Canvas/Panel/FreeRoam/ModeSelectionBtn");
    w.frame();
    EXPECT_EQ(w.engine().scenes().activeName(), "Loading");
    ASSERT_TRUE(reaches("CarSelection"));

    tap("Canvas/CarSelectionPanel/driveBtn");
    ASSERT_TRUE(reaches("GamePlay"));
    EXPECT_EQ(w.engine().scenes().activeIndex(), 4);

    // Jumps straight back to the menu to try the other way out of mode selection, its back button.
    w.engine().scenes().load(1);
    toMainPanel();
    tap("Canvas/panel_Mainmenu/Btn_Open_Garage");
    ASSERT_TRUE(reaches("ModeSelection"));
    tap("Canvas/Panel/BackBtn");
    ASSERT_TRUE(reaches("MainMenu"));
}

}  // namespace
}  // namespace scenes
