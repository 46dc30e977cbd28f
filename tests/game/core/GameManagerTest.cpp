/*
 * Runs GameManager through whole launches and through scene loads. The launch tests pass one
 * settings map from run to run: a world is built over it, frames start the manager, quitting
 * returns what was stored, and that map seeds the next world. The fixture tests boot a scene that
 * creates the manager and keep a pointer to it, so that later checks can tell the survivor from a
 * newcomer. GameManager::Instance is static and outlives a world, so a second run can start from
 * null only after the first world is destroyed.
 */
#include "game/core/GameManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/store/SettingsStore.h"
#include "tests/game/core/Relaunch.h"

namespace game {
namespace {

using game_tests::launch;
using game_tests::quit;
using testing_support::TestWorld;

GameManager& addManager(TestWorld& w) {
    return w.object("GameManager").addComponent<GameManager>();
}

TEST(GameManagerLaunch, FirstLaunchWritesItsValuesAndSetsTheDevice) {
    auto w = launch();
    addManager(*w);
    w->frame();
    const engine::SettingsStore& store = w->engine().store();
    EXPECT_EQ(store.getInt("FisrtLaunch", -1), 100);
    EXPECT_EQ(store.getInt("RoomUnlocked", -1), 0);
    EXPECT_EQ(store.getInt("Bucks", -1), 150);
    EXPECT_EQ(store.getInt("loadInterstitialAD", -1), 5);
    EXPECT_FALSE(store.hasKey("Coins_")) << "the first launch gives no coins";
    EXPECT_EQ(w->engine().device().targetFrameRate(), 60);
    EXPECT_EQ(w->engine().device().sleepTimeout(), engine::Device::NeverSleep);
}

TEST(GameManagerLaunch, LaterLaunchesKeepTheFirstValuesButResetTheAdSetting) {
    auto first = launch();
    addManager(*first);
    first->frame();
    // The player spends Bucks; something clears the ad setting.
    first->engine().store().setInt("Bucks", 40);
    // Bucks is changed and the ad setting removed, so the second run can tell the two rules apart:
    // 40 has to stay 40, while the missing key has to come back as 5.
    first->engine().store().deleteKey("loadInterstitialAD");
    engine::SettingsMap disk = quit(*first);
    // The first world has to go before the second manager is added; otherwise Instance would still
    // point at the old one.
    first.reset();

    auto second = launch(std::move(disk));
    ASSERT_EQ(GameManager::Instance, nullptr) << "the last run's manager is gone";
    addManager(*second);
    second->frame();
    const engine::SettingsStore& store = second->engine().store();
    EXPECT_EQ(store.getInt("Bucks", -1), 40);
    EXPECT_EQ(store.getInt("FisrtLaunch", -1), 100);
    EXPECT_EQ(store.getInt("loadInterstitialAD", -1), 5);
}

TEST(GameManagerLaunch, QuittingClearsTheCountersAndWritesTheResetMarkerToDisk) {
    auto w = launch();
    addManager(*w);
    w->frame();
    // Both counters are set after the manager's first frame, so it is not the launch that clears
    // them.
    w->engine().store().setInt("BgCounter", 3);
    w->engine().store().setString("PreviousNumber", "2");
    w->frame();
    const engine::SettingsMap disk = quit(*w);
    EXPECT_FALSE(disk.contains("BgCounter"));
    EXPECT_FALSE(disk.contains("PreviousNumber"));
    // A missing key has to end the test here, because at() would throw on the next line.
    ASSERT_TRUE(disk.contains("BgCounterReset"));
    EXPECT_EQ(std::get<std::int32_t>(disk.at("BgCounterReset")), 1);
}

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Index 2 is left free for the survival test, which registers its own scene there.
        w.engine().scenes().add(0, "Boot", [](engine::Scene& s) {
            s.createObject("GameManager").addComponent<GameManager>();
        });
        w.engine().scenes().add(1, "MainMenu", [](engine::Scene&) {});
        w.engine().scenes().add(3, "Loading", [](engine::Scene&) {});
        w.engine().loadSceneNow(0);
        w.frame();
        ASSERT_NE(GameManager::Instance, nullptr);
        first = GameManager::Instance;
    }
    TestWorld w;
    GameManager* first = nullptr;
};

TEST_F(GameManagerTest, SurvivesSceneLoadsAndALaterManagerRemovesItself) {
    w.engine().scenes().add(2, "Garage", [](engine::Scene& s) {
        s.createObject("GameManager").addComponent<GameManager>();
        s.createObject("Stays");
    });
    // The first manager has already done its start-up work, so if the key is back later, the
    // duplicate wrote it.
    w.engine().store().deleteKey("loadInterstitialAD");
    w.engine().scenes().load(2);
    w.frames(2);
    EXPECT_EQ(GameManager::Instance, first);
    EXPECT_EQ(w.engine().findAllNamed("GameManager").size(), 1u);
    EXPECT_NE(w.engine().find("Stays"), nullptr) << "only the duplicate goes";
    EXPECT_FALSE(w.engine().store().hasKey("loadInterstitialAD"))
        << "the duplicate does none of the start-up work";
}

TEST_F(GameManagerTest, InstanceClearsWhenTheManagerIsDestroyed) {
    w.engine().destroy(first->gameObject());
    w.frame();
    EXPECT_EQ(GameManager::Instance, nullptr);
}

TEST_F(GameManagerTest, LoadSceneGoesThroughTheLoadingScene) {
    // CarSelection is not registered in this fixture. The test needs just the recorded name and
    // the switch to Loading, whose builder here is empty and so never moves on.
    first->LoadScene("CarSelection");
    EXPECT_EQ(first->nextSceneName, "CarSelection");
    w.frame();
    EXPECT_EQ(w.engine().scenes().activeName(), "Loading");
    EXPECT_EQ(GameManager::Instance, first);
}

TEST_F(GameManagerTest, PendingInterstitialLapsesTenSecondsAfterItWasRaised) {
    first->ShowInterstetial();
    EXPECT_TRUE(first->showAD());
    w.seconds(5);
    // Raised at 0 s and asked for again at 5 s, the request still holds at 9.9 s and is gone at
    // 10.1 s. If the second call restarted the window, it would last until 15 s.
    first->ShowInterstetial();  // already pending: the window does not start again
    w.seconds(4.9);
    EXPECT_TRUE(first->showAD());
    w.seconds(0.2);
    EXPECT_FALSE(first->showAD());
    first->ShowInterstetial();
    EXPECT_TRUE(first->showAD());
}

TEST_F(GameManagerTest, BackgroundCounterCyclesThroughThreeValues) {
    struct Case {
        int from, to;
    };
    // Inside the cycle the steps are 0, 1, 2 and back to 0. Values outside it, such as 7 or -3,
    // also land on 0 instead of being counted on.
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{2, 0}, Case{7, 0}, Case{-3, 0}}) {
        first->Counter = c.from;
        first->BGSet();
        EXPECT_EQ(first->Counter, c.to) << "from " << c.from;
    }
}

}  // namespace
}  // namespace game
