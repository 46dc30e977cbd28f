/*
 * Drives the main menu, and in one test the gameplay scene, through button presses, and checks
 * layout, cameras, device settings and the choice of controls. Objects are found by name alone,
 * with active ones preferred, so a name shared by several panels means the one on show. Layout
 * checks compare the boxes that UiFrame reports for the current screen. Screen size and device
 * properties are set before load(), so the scene starts up with them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "engine/render/CameraRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ConstantValues.h"
#include "game/core/SceneNames.h"
#include "game/menus/CarSelection.h"
#include "game/menus/MainMenu.h"
#include "packages/vehicle/VehicleSettings.h"
#include "scenes/BuildList.h"
#include "scenes/content/CarCatalog.h"
#include "tests/support/TestWorld.h"

namespace scenes {
namespace {

using engine::GameObject;

// The main menu scene loaded on its own, as a player meets it at each screen size.
class MainMenuSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Scenes are loaded by index, so the list has to be registered before a test loads one.
        registerBuildList(w.engine().scenes());
    }

    // Loads at once, runs a frame and returns the menu that the scene has put in
    // MainMenu::instance. A test may call it repeatedly to start the menu afresh, but should not
    // keep the old reference across calls.
    game::MainMenu& load() {
        w.engine().loadSceneNow(game::Scenes::MainMenu.index);
        w.frame();
        EXPECT_NE(game::MainMenu::instance, nullptr);
        return *game::MainMenu::instance;
    }
    // The one active object of that name, or the only one there is.
    GameObject& one(const std::string& name) {
        std::vector<GameObject*> found = w.engine().findAllNamed(name);
        // The second search takes in inactive objects and runs only when no active one was found.
        // That lets a test look at something hidden, such as garageLights on a low-memory device.
        if (found.empty()) found = w.engine().findAllNamed(name, false);
        EXPECT_EQ(found.size(), 1u) << name;
        return *found.front();
    }
    // Inactive objects count as well, so false means the scene holds no such object at all, not
    // that it is hidden.
    bool exists(const std::string& name) { return !w.engine().findAllNamed(name, false).empty(); }
    void tap(const std::string& name) {
        engine::Button* b = one(name).getComponent<engine::Button>();
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(engine::UiSystem::of(w.engine()).press(*b), engine::PressResult::Clicked)
            << name;
    }
    std::string activeCamera() {
        engine::Camera* c = engine::CameraRegistry::of(w.engine()).activeCamera();
        return c ? c->gameObject().name() : "none";
    }
    // Every button a player can see under `root` lies on the screen and clear of the others.
    void buttonsFit(const std::string& what, std::vector<GameObject*> roots) {
        const engine::Vec2 screen = w.engine().input().screenSize();
        // Buttons from all the roots go into one list, so a panel's buttons are also checked
        // against those of the coin canvas drawn with it.
        std::vector<std::pair<std::string, engine::UiBox>> boxes;
        for (GameObject* root : roots) {
            std::vector<engine::Button*> buttons;
            root->getComponentsInChildren(buttons);
            for (engine::Button* b : buttons) {
                // Hidden or disabled buttons are skipped, since they may share a place with the
                // ones on show.
                if (!b->isActiveAndEnabled()) continue;
                const auto frame = engine::UiFrame::of(b->gameObject());
                ASSERT_TRUE(frame);
                boxes.emplace_back(b->gameObject().name(), frame->box());
            }
        }
        // With no buttons the loops below would check nothing and pass, so an empty list counts as
        // a failure.
        ASSERT_FALSE(boxes.empty()) << what;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const engine::UiBox& a = boxes[i].second;
            // Half a unit of slack on each edge allows for rounding in the scaled layout.
            EXPECT_GE(a.left(), -0.5f) << what << ": " << boxes[i].first;
            EXPECT_GE(a.top(), -0.5f) << what << ": " << boxes[i].first;
            EXPECT_LE(a.right(), screen.x + 0.5f) << what << ": " << boxes[i].first;
            EXPECT_LE(a.bottom(), screen.y + 0.5f) << what << ": " << boxes[i].first;
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const engine::UiBox& b = boxes[j].second;
                // Separation on either axis is enough, and shared edges are allowed. Starting j at
                // i + 1 compares each pair once.
                const bool apart = a.right() <= b.left() || b.right() <= a.left() ||
                                   a.bottom() <= b.top() || b.bottom() <= a.top();
                EXPECT_TRUE(apart) << what << ": " << boxes[i].first << " overlaps "
                                   << boxes[j].first;
            }
        }
    }

    // Two things a player must see both of do not cover each other.
    void apart(const std::string& what, GameObject& first, GameObject& second) {
        const auto a = engine::UiFrame::of(first);
        const auto b = engine::UiFrame::of(second);
        ASSERT_TRUE(a && b) << what;
        const engine::UiBox x = a->box(), y = b->box();
        EXPECT_TRUE(x.right() <= y.left() || y.right() <= x.left() || x.bottom() <= y.top() ||
                    y.bottom() <= x.top())
            << what << ": " << first.name() << " covers " << second.name();
    }

    testing_support::TestWorld w;
};

TEST_F(MainMenuSceneTest, EveryPanelHoldsAtEveryScreenSize) {
    // Two landscape and two portrait sizes, so panels are checked in both orientations.
    const engine::Vec2 sizes[] = {{800, 450}, {1920, 1080}, {1080, 1920}, {720, 1280}};
    for (const engine::Vec2 size : sizes) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        w.engine().input().setScreenSize(size);
        // The free coins button exists only in a developer's build, so the layout is checked with
        // it present.
        w.engine().device().setDebugBuild(true);
        load();
        GameObject& coins = one("CoinCanvas");
        buttonsFit("daily reward", {&one("panel_DailyReward")});
        // The daily reward is up on arrival and has to be closed before the main panel is used.
        tap("Btn_Close_DailyReward");
        buttonsFit("main panel", {&one("panel_Mainmenu"), &coins});
        tap("Btn_Open_Setting");
        buttonsFit("settings", {&one("panel_Setting")});
        tap("Btn_Close_Setting");
        tap("Btn_Open_CarSelection");
        // Gives the transition between panels time to finish before the new one is measured.
        w.seconds(0.6);
        buttonsFit("car panel, owned car", {&one("panel_Garage"), &coins});
        // Moves from the owned car to a locked one, and the panel is measured again for that
        // state.
        tap("Btn_Next");
        buttonsFit("car panel, locked car", {&one("panel_Garage"), &coins});
        tap("Btn_Open_PlayerSel");
        w.seconds(0.6);
        tap("Btn_Next");
        tap("Btn_NextDog");
        buttonsFit("character panel", {&one("panel_playerSelection"), &coins});
        // The dog row and the currency bars are compared as whole objects, because buttonsFit sees
        // only the buttons inside them.
        apart("character panel", one("DogRow"), one("BucksBar"));
        apart("character panel", one("DogRow"), one("CoinBar"));
        tap("Btn_Open_ModePanel");
        w.seconds(0.6);
        buttonsFit("mode panel", {&one("panel_ModSel")});
    }
}

TEST_F(MainMenuSceneTest, ShowsTheCatalogueOnATurningTableWithTheCamerasOfEachPanel) {
    game::MainMenu& menu = load();
    ASSERT_TRUE(menu.panel_Garage);
    // The garage list must match the catalogue in length and order, since the loop pairs both by
    // index.
    EXPECT_EQ(menu.panel_Garage->carData.size(), CarCatalog::count());
    for (std::size_t i = 0; i < CarCatalog::count(); ++i) {
        EXPECT_EQ(menu.panel_Garage->carData[i].PlayerPrice, CarCatalog::all()[i].price);
        EXPECT_TRUE(menu.panel_Garage->carData[i].Player);
    }
    EXPECT_EQ(activeCamera(), "mainMenuCamera");
    EXPECT_TRUE(one("Car_0").activeSelf());
    const float before = one("carPar").transform().eulerAngles().y;
    w.seconds(1);
    EXPECT_NE(one("carPar").transform().eulerAngles().y, before) << "the selected car turns";

    tap("Btn_Close_DailyReward");
    tap("Btn_Open_CarSelection");
    // The camera is read straight after the press, with no frame between, so the switch must
    // happen within the press itself.
    EXPECT_EQ(activeCamera(), "grageCamera");
    w.seconds(0.6);
    tap("Btn_Open_PlayerSel");
    EXPECT_EQ(activeCamera(), "playerCamera");
    EXPECT_FALSE(exists("Btn_Add_Coins")) << "free coins only in a developer's build";
}

TEST_F(MainMenuSceneTest, ALowMemoryDeviceGetsTheSimpleHall) {
    // Set before load(), so the menu already finds 2048 MB when it starts and picks the simple
    // hall and 30 frames a second.
    w.engine().device().setSystemMemoryMb(2048);
    game::MainMenu& menu = load();
    EXPECT_TRUE(menu.isLowDevice);
    EXPECT_TRUE(one("lowGarageLights").activeSelf());
    EXPECT_FALSE(one("garageLights").activeSelf());
    EXPECT_FALSE(one("grageProps").activeSelf());
    EXPECT_EQ(w.engine().device().targetFrameRate(), 30);
}

TEST_F(MainMenuSceneTest, TheControlsChosenInThePauseSettingsApplyOnResume) {
    w.engine().loadSceneNow(game::Scenes::GamePlay.index);
    w.frames(2);
    auto& vehicle = vehicle::VehicleSettings::of(w.engine());
    EXPECT_EQ(vehicle.controllerTypeIndex(), 0);
    // The objective is dismissed first, then the way leads through pause to the settings.
    tap("Btn_HideObjective");
    tap("Btn_Pause");
    tap("Btn_Setting");
    EXPECT_TRUE(one("panelSetting").activeSelf());
    tap("Control_2");
    // The choice is stored as soon as it is tapped, while the vehicle settings keep 0 through the
    // closing of the panel. Only Resume carries the 2 over to them.
    EXPECT_EQ(game::ConstantValues::ControlIndex(), 2);
    tap("Btn_Close_Setting");
    EXPECT_FALSE(one("panelSetting").activeSelf());
    EXPECT_EQ(vehicle.controllerTypeIndex(), 0) << "not before the game resumes";
    tap("Btn_Resume");
    EXPECT_EQ(vehicle.controllerTypeIndex(), 2);
}

}  // namespace
}  // namespace scenes
