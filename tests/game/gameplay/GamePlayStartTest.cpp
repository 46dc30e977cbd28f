/*
 * Checks the state of a city visit after its first frames: the character and dog, the parked cars,
 * the traffic and view settings, and the static GamePlay::instance pointer. Stored choices go into
 * the settings store before the GamePlayRig is built, and a world frame then lets GamePlay's start
 * act on them. Results are read back from GamePlay's public fields, the rig's list of parked cars
 * and the world's log. Tests that loop over a table build a new world in each round, since store
 * and log carry over within one world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "game/gameplay/DummyCar.h"
#include "game/gameplay/GamePlay.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/dogController.h"
#include "packages/character/FollowCamera.h"
#include "packages/traffic/TrafficRegistry.h"
#include "packages/traffic/TrafficSpawner.h"
#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/DrivingUi.h"
#include "packages/vehicle/VehicleSettings.h"
#include "tests/game/gameplay/GamePlayRig.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using testing_support::GamePlayRig;
using testing_support::GamePlayRigOptions;
using testing_support::TestWorld;

// GoogleTest builds a new fixture for each test, so the world, its store and its log start fresh.
// Tests with a local TestWorld must write to that world's store, as store() reaches the fixture's.
class GamePlayStartTest : public ::testing::Test {
protected:
    engine::SettingsStore& store() { return w.engine().store(); }
    // Frames enough for every spawn point to get its car.
    void settle() { w.frames(12); }

    TestWorld w;
};

TEST_F(GamePlayStartTest, TheVisitStartsOnFootWithItsPanelCoinsAndControls) {
    store().setInt("Coins_", 1234);
    store().setInt("Booster_", 7);
    store().setInt("Control_", 2);
    GamePlayRig rig(w, {.spawnPoints = 2});
    GamePlay& gp = rig.gp();
    EXPECT_EQ(GamePlay::instance, &gp);
    EXPECT_TRUE(gp.env->activeSelf()) << "the environment is shown at creation";
    w.frame();

    EXPECT_TRUE(gp.ObjectivePanel->activeSelf());
    EXPECT_FALSE(store().hasKey("Booster_"));
    EXPECT_EQ(gp.txtCoinsCount->text(), "1234");
    // The stored 7 is dropped rather than carried over: the key is gone and the count starts at
    // maxbosterCount.
    EXPECT_EQ(gp.remainingBooster, gp.maxbosterCount);
    EXPECT_EQ(gp.txtBoostCount->text(), std::to_string(gp.maxbosterCount));
    EXPECT_EQ(vehicle::VehicleSettings::of(w.engine()).controllerTypeIndex(), 2);
    EXPECT_FALSE(gp.isPlayingGame);

    // On foot: the character at the start with the start's heading, the dog with it.
    ASSERT_TRUE(gp.currentPlayer);
    const engine::Transform& player = gp.currentPlayer->transform();
    EXPECT_EQ(player.position(), gp.playerPos->transform().position());
    EXPECT_LT(engine::angleBetween(player.rotation(), gp.playerPos->transform().rotation()), 0.1f);
    ASSERT_TRUE(gp.currentDog);
    EXPECT_EQ(gp.currentDog->transform().position(), player.position());
    EXPECT_EQ(gp.currentDog->player.get(), &gp.currentPlayer->gameObject());
    EXPECT_EQ(gp.currentDog->playerAnim, gp.currentPlayer->playerAnimator);
    EXPECT_TRUE(gp.playerCamera->gameObject().activeSelf());
    EXPECT_EQ(gp.playerCamera->target(), &gp.currentPlayer->gameObject());
    EXPECT_TRUE(gp.playerCanvas->enabled());
    EXPECT_FALSE(gp.vehCamera->gameObject().activeSelf());
    EXPECT_FALSE(gp.vehCanvas->gameObject().activeSelf());
    EXPECT_EQ(gp.trafficSpawner->camera(), gp.playerCamera_Traffic.get());
    EXPECT_FALSE(gp.isDrivingCar);
    EXPECT_TRUE(gp.canUpdateUI);

    gp.HideObjectivePanel();
    EXPECT_FALSE(gp.ObjectivePanel->activeSelf());
    EXPECT_TRUE(gp.isPlayingGame);
}

// The visit car is Test_Drive_Car_ when that is stored and not 0, otherwise Sel_Car_. With 3 and 5
// stored, car 3 parks at the last spot; with 0 and 5, car 5 does. The other spots take random
// cars, so their ids are checked only for being different.
TEST_F(GamePlayStartTest, ParkedCarsArrivePerFrameWithTheVisitCarAtTheLastSpot) {
    struct Case {
        const char* name;
        int testDrive;  // -1: key absent
        int selected;
        int expected;
    };
    const Case cases[] = {
        {"test drive set", 3, 5, 3},
        {"test drive 0 means none", 0, 5, 5},
        {"no test drive", -1, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        if (c.testDrive >= 0) world.engine().store().setInt("Test_Drive_Car_", c.testDrive);
        world.engine().store().setInt("Sel_Car_", c.selected);
        GamePlayRig rig(world);

        // The first car comes at the start, then one at the end of each frame.
        std::vector<std::size_t> counts;
        // The first count is 2 because that frame holds both the car from the start and the one
        // from the frame's end. One more follows per frame until frame 7 fills the eighth spot;
        // the last three frames prove that spawning stops.
        for (int f = 0; f < 10; ++f) {
            world.frame();
            counts.push_back(rig.parkedCars().size());
        }
        EXPECT_EQ(counts, (std::vector<std::size_t>{2, 3, 4, 5, 6, 7, 8, 8, 8, 8}));

        const std::vector<DummyCar*> cars = rig.parkedCars();
        std::set<int> ids;
        for (std::size_t i = 0; i < cars.size(); ++i) {
            ids.insert(cars[i]->carId);
            EXPECT_EQ(cars[i]->transform().position(), rig.gp().carPos[i]->transform().position());
            EXPECT_TRUE(cars[i]->canShowParticals);
        }
        EXPECT_EQ(ids.size(), 8u) << "every spot holds another car";
        EXPECT_EQ(cars.back()->carId, c.expected);
        EXPECT_FALSE(world.log().contains("All unique indices have been used."));
    }
}

// With a single spot the first is also the last, so it goes straight to the visit car. The empty
// listSpawnCarIndex shows that no random index was recorded.
TEST_F(GamePlayStartTest, OneSpawnPointHoldsOnlyTheVisitCar) {
    store().setInt("Test_Drive_Car_", 6);
    GamePlayRig rig(w, {.spawnPoints = 1});
    settle();
    const auto cars = rig.parkedCars();
    ASSERT_EQ(cars.size(), 1u);
    EXPECT_EQ(cars[0]->carId, 6);
    EXPECT_TRUE(rig.gp().listSpawnCarIndex.empty());
}

// Car 1 is kept for the last spot, which leaves cars 0 and 2 for the three spots before it. One of
// those stays empty, so 4 spots end up with 3 cars.
TEST_F(GamePlayStartTest, MoreSpotsThanCarsLeaveASpotEmptyWithAWarning) {
    store().setInt("Sel_Car_", 1);
    GamePlayRig rig(w, {.carTemplates = 3, .spawnPoints = 4});
    settle();
    const auto cars = rig.parkedCars();
    ASSERT_EQ(cars.size(), 3u);
    EXPECT_EQ(cars.back()->carId, 1);
    EXPECT_EQ(cars.back()->transform().position(), rig.gp().carPos[3]->transform().position());
    // Written whatever the debug switch says.
    EXPECT_TRUE(w.log().contains("All unique indices have been used."));
    EXPECT_EQ(rig.gp().GetRandomCarIndex(), -1) << "the list is never cleared";
}

// Each stored index lies outside its table and falls back to item 0 with a warning that names the
// bad value. The fallback has to come before the other spots draw their cars, or one of them could
// already hold car 0.
TEST_F(GamePlayStartTest, StoredIndicesOutsideTheTablesFallBackToTheFirstItem) {
    store().setInt("Sel_Car_", 42);
    store().setInt("Sel_Player_", 9);
    store().setInt("Sel_Dog_", -3);
    GamePlayRig rig(w, {.spawnPoints = 3});
    settle();
    GamePlay& gp = rig.gp();
    ASSERT_TRUE(gp.currentPlayer);
    EXPECT_EQ(gp.currentPlayer->gameObject().name(), "Player_0");
    ASSERT_TRUE(gp.currentDog);
    EXPECT_EQ(gp.currentDog->gameObject().name(), "Dog_0");
    const auto cars = rig.parkedCars();
    ASSERT_EQ(cars.size(), 3u);
    EXPECT_EQ(cars.back()->carId, 0);
    EXPECT_NE(cars[0]->carId, 0) << "car 0 is this visit's car and parks only at the last spot";
    EXPECT_NE(cars[1]->carId, 0);
    EXPECT_TRUE(w.log().contains("car index 42 is outside the 8 car templates"));
    EXPECT_TRUE(w.log().contains("character index 9"));
    EXPECT_TRUE(w.log().contains("dog index -3"));
    // Each matching entry adds 1, since the comparison yields a bool. contains() would also pass
    // with one warning per spawn point.
    int carWarnings = 0;
    for (const auto& e : w.log().entries())
        carWarnings += e.text.find("car index 42") != std::string::npos;
    EXPECT_EQ(carWarnings, 1) << "once per visit, not once per spawn point";
}

// Values on both sides of each limit pin the tiers: up to 3000 MB gives 3 cars, 3001 to 5999 gives
// 5, and from 6000 it is 8. At 3000 both prop groups stay hidden, at 3001 the static one appears,
// and at 6000 both do. The far clip distance moves in the same steps, 200, 250 and 350, for both
// water effect cameras.
TEST_F(GamePlayStartTest, MemoryDecidesTrafficPropsAndViewDistance) {
    struct Case {
        int memoryMb;
        engine::Platform platform;
        int traffic;
        bool staticShown;
        bool unstaticShown;
        float farClip;
    };
    using engine::Platform;
    const Case cases[] = {
        {3000, Platform::Desktop, 3, false, false, 200},
        {3001, Platform::Desktop, 5, true, false, 250},
        {5999, Platform::Desktop, 5, true, false, 250},
        {6000, Platform::Desktop, 8, true, true, 350},
        {3000, Platform::Android, 3, false, false, 200},
        // The editor on Windows always gets 8 cars; the props and view keep the tier.
        {3000, Platform::WindowsEditor, 8, false, false, 200},
        {6000, Platform::WindowsEditor, 8, true, true, 350},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.memoryMb) + " MB, platform " +
                     std::to_string(static_cast<int>(c.platform)));
        TestWorld world;
        world.engine().device().setSystemMemoryMb(c.memoryMb);
        world.engine().device().setPlatform(c.platform);
        GamePlayRig rig(world, {.spawnPoints = 1});
        // Read before the frame so that only a refresh made during the start counts, not one made
        // while the rig was built.
        const int refreshesBefore = rig.gp().trafficManager->refreshCount();
        world.frame();
        GamePlay& gp = rig.gp();
        EXPECT_EQ(gp.trafficSpawner->maxTrafficCars, c.traffic);
        EXPECT_GT(gp.trafficManager->refreshCount(), refreshesBefore);
        EXPECT_EQ(gp.staticProps->activeSelf(), c.staticShown);
        EXPECT_EQ(gp.unstaticProps->activeSelf(), c.unstaticShown);
        EXPECT_EQ(gp.waterEffect_Car_Camera->farClipPlane(), c.farClip);
        EXPECT_EQ(gp.waterEffect_Player_Camera->farClipPlane(), c.farClip);
        EXPECT_EQ(vehicle::VehicleSettings::of(world.engine()).mobileControllerEnabled,
                  c.platform == Platform::Android);
    }
}

// The flag itself is the expected value of both lookups, so the messages must appear when allowed
// and stay out otherwise. Each round needs its own world, because a line logged in one would show
// up in the other.
TEST_F(GamePlayStartTest, DebugLinesOnlyWhileAllowed) {
    for (bool allow : {false, true}) {
        SCOPED_TRACE(allow ? "allowed" : "not allowed");
        TestWorld world;
        GamePlayRig rig(world, {.spawnPoints = 1, .allowDebug = allow});
        world.frame();
        world.engine().device().setSystemMemoryMb(4000);
        rig.gp().MobileTrafficSet();
        EXPECT_EQ(world.log().contains("Traffic Count  => 5"), allow);
        rig.gp()._DriveCar();  // nothing touched yet
        EXPECT_EQ(world.log().contains("Dummay car Can't Founds"), allow);
    }
}

// When the second argument is true, the first one picks the camera: true for the car's, false for
// the player's. When the second is false, the main camera decides, so the last call yields the
// car's camera even though its first argument is false.
TEST_F(GamePlayStartTest, TrafficFollowsTheCameraAskedFor) {
    GamePlayRig rig(w, {.spawnPoints = 1});
    w.frame();
    GamePlay& gp = rig.gp();
    gp.SetTraffic_Camera(true, true);
    EXPECT_EQ(gp.trafficSpawner->camera(), gp.carCamera_Traffic.get());
    gp.SetTraffic_Camera(false, true);
    EXPECT_EQ(gp.trafficSpawner->camera(), gp.playerCamera_Traffic.get());
    rig.object("vehCamera").setTag("MainCamera");
    rig.object("vehCamera").setActive(true);
    gp.SetTraffic_Camera(false, false);
    EXPECT_EQ(gp.trafficSpawner->camera(), gp.carCamera_Traffic.get()) << "the main camera";
}

// The world outlives the inner block, so the teardown of the engine cannot be what clears the
// pointer.
TEST_F(GamePlayStartTest, TheInstanceGoesWithItsScene) {
    {
        GamePlayRig rig(w, {.spawnPoints = 1});
        w.frame();
        ASSERT_EQ(GamePlay::instance, &rig.gp());
        w.engine().destroyImmediate(rig.gp().gameObject());
    }
    EXPECT_EQ(GamePlay::instance, nullptr);
}

// An engine torn down runs no destroy hooks: the next world must not find this one's controller.
TEST(GamePlayTeardown, TheInstanceGoesWithItsWorld) {
    {
        TestWorld w;
        GamePlayRig rig(w, {.spawnPoints = 1});
        w.frame();
        ASSERT_EQ(GamePlay::instance, &rig.gp());
    }
    EXPECT_EQ(GamePlay::instance, nullptr);
}

}  // namespace
}  // namespace game
