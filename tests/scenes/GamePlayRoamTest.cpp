/*
 * Loads the gameplay scene into a headless world and checks that the trigger volumes, coins,
 * barriers and driven car agree with the city plan. The fixture loads the scene, lets it run ten
 * frames and keeps the controller and a standard plan to measure against. Some tests only compare
 * placed objects with that plan, while others play through buttons or controller calls and advance
 * time to see the result. A car must be chosen as the current parked car before driving starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/Shape.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/core/SceneNames.h"
#include "game/gameplay/BuldingDedection.h"
#include "game/gameplay/CarController.h"
#include "game/gameplay/DummyCar.h"
#include "game/gameplay/GamePlay.h"
#include "game/gameplay/dogController.h"
#include "game/missions/CoinsManager.h"
#include "game/missions/TriggerEvnetSender.h"
#include "packages/vehicle/VehicleCar.h"
#include "scenes/GamePlayScene.h"
#include "scenes/city/CityPlan.h"
#include "scenes/gameplay/StreetCoins.h"
#include "tests/support/TestWorld.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vec3;
using game::TriggerType;
using testing_support::TestWorld;

class GamePlayRoamTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The memory size is set before the load, so it already holds while the scene is being
        // built.
        w.engine().device().setSystemMemoryMb(4096);
        w.engine().scenes().add(game::Scenes::GamePlay.index,
                                std::string(game::Scenes::GamePlay.name), buildGamePlayScene);
        w.engine().loadSceneNow(game::Scenes::GamePlay.index);
        gp = game::GamePlay::instance;
        // A fatal failure in SetUp keeps the test body from running, so the tests can use gp
        // without checking it.
        ASSERT_NE(gp, nullptr);
        w.frames(10);
    }

    // Looks up one object by its full path, whether it is active or not; the pause panel is read
    // this way after it has closed. A reference cannot stand for "missing", so it throws, which
    // the test framework reports as a failure.
    GameObject& found(const std::string& path) {
        GameObject* o = w.engine().find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    // The one active object of that name, as play scripts find it.
    GameObject& named(const std::string& name) {
        const auto all = w.engine().findAllNamed(name);
        if (all.size() != 1)
            throw std::runtime_error(name + ": " + std::to_string(all.size()) + " active objects");
        return *all.front();
    }
    // The button must be active and its name unique, or named throws before the press is tried.
    // The caller gets the UI system's own verdict, so a press that is not accepted shows up as a
    // result other than Clicked.
    engine::PressResult press(const std::string& path) {
        return engine::UiSystem::of(w.engine()).press(*named(path).getComponent<engine::Button>());
    }
    // Gathers the trigger senders of the whole active scene and then keeps one type. The count
    // therefore also exposes stray volumes that no path lookup would find.
    std::vector<game::TriggerEvnetSender*> volumes(TriggerType type) {
        std::vector<game::TriggerEvnetSender*> all, out;
        w.engine().activeScene().forEachObject([&all](GameObject& o) {
            if (auto* s = o.getComponent<game::TriggerEvnetSender>()) all.push_back(s);
        });
        for (auto* s : all)
            if (s->triggerType == type) out.push_back(s);
        return out;
    }

    TestWorld w;
    game::GamePlay* gp = nullptr;
    const CityPlan plan = CityPlan::standard();
};

float distanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    // The projection is clamped to the segment, so a point past an end is measured to that end.
    // For a = (0,0,0), b = (10,0,0) and p = (5,0,3), t is 0.5 and the distance 3; with p.x = -4, t
    // becomes 0. The lower bound on the divisor avoids dividing by zero when both ends coincide.
    const float t = engine::clamp01(engine::dot(p - a, ab) / std::max(1e-6f, ab.sqrLength()));
    return engine::distance(p, a + ab * t);
}

TEST_F(GamePlayRoamTest, EveryTakeOffRampHasAStuntVolumeAtItsLip) {
    std::vector<const CityRamp*> ramps;
    for (const CityRamp& r : plan.ramps) ramps.push_back(&r);
    // The jump's take-off is kept apart from the plan's ramp list and has to be added by hand. Its
    // landing ramp is left out because it gets no stunt volume.
    ramps.push_back(&plan.jumpTakeoff);
    for (const CityRamp* r : ramps) {
        GameObject& v = found("StuntVolumes/StuntCamera_" + r->name);
        EXPECT_LT(engine::distance(v.transform().position(), r->lip()), 0.01f) << r->name;
        EXPECT_EQ(v.getComponent<game::TriggerEvnetSender>()->triggerType,
                  TriggerType::StuntCamera);
        EXPECT_TRUE(v.getComponent<engine::Collider>()->isTrigger());
    }
    // The loop proves that each ramp has its volume; the equal count proves that there are no
    // others.
    EXPECT_EQ(volumes(TriggerType::StuntCamera).size(), ramps.size());
}

TEST_F(GamePlayRoamTest, TheHarbourIsWaterFromItsSurfaceDown) {
    auto water = volumes(TriggerType::LoseGame);
    ASSERT_EQ(water.size(), 1u);
    const auto* box = water[0]->gameObject().getComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    const Vec3 c = water[0]->transform().position();
    // The top face is the centre plus half the height. A box centred on the surface would trigger
    // above the water.
    EXPECT_NEAR(c.y + box->size().y / 2, plan.waterSurface, 0.01f);
    EXPECT_NEAR(box->size().x, plan.water.size.x, 0.01f);
    EXPECT_NEAR(c.z + box->size().z / 2, plan.quayZ, 0.01f) << "up to the quay wall";
}

TEST_F(GamePlayRoamTest, CoinsStandFreeOnTheLanesAndBarriersKeepOffThem) {
    auto& physics = engine::Physics3D::of(w.engine());
    // Brings the physics world up to date with the transforms before the overlap queries below
    // read it.
    physics.syncTransforms();
    const auto trails = volumes(TriggerType::Coin);
    ASSERT_GE(trails.size(), 4u);
    for (const auto* trail : trails) {
        std::vector<engine::Shape*> faces;
        trail->gameObject().getComponentsInChildren(faces, true);
        EXPECT_EQ(faces.size(), std::size_t(StreetCoins::CoinsPerTrail));
        for (const auto* face : faces) {
            // Clear of anything solid between just above the road and a car's roof.
            const Vec3 at = face->transform().position() - Vec3{0, 1.1f, 0};
            // The coin's height of 1.1 has been taken off, so the point is at road level. Read as
            // half-extents, the box then spans 0.3 to 2.1 above the road, clear of the road
            // surface itself. The final false leaves triggers out, since only solid things may
            // count as hits.
            std::vector<engine::Collider*> hits;
            physics.overlapBox(at + Vec3{0, 1.2f, 0}, {1.0f, 0.9f, 1.0f}, engine::Quat::identity(),
                               hits, engine::AllLayers, false);
            EXPECT_TRUE(hits.empty()) << face->gameObject().path() << " meets "
                                      << (hits.empty() ? "" : hits[0]->gameObject().path());
        }
    }
    const auto barriers = volumes(TriggerType::DamageCar);
    ASSERT_FALSE(barriers.empty());
    for (const auto* barrier : barriers) {
        const Vec3 at = barrier->transform().position();
        float nearest = 1e9f;
        // A looping lane has one more segment than an open one. With four points, i runs from 0 to
        // 3 and the last segment joins point 3 to point 0; an open lane stops at i = 2.
        for (const auto& lane : plan.lanes)
            for (std::size_t i = 0; i + 1 < lane.points.size() + (lane.loop ? 1 : 0); ++i)
                nearest =
                    std::min(nearest, distanceToSegment(at, lane.points[i],
                                                        lane.points[(i + 1) % lane.points.size()]));
        EXPECT_GT(nearest, 4.0f) << barrier->gameObject().name() << " stands in traffic";
    }
}

// A coin pays only while no count-up runs, so a player at city speed must never reach the next
// trail before the longest count-up is over.
TEST_F(GamePlayRoamTest, NoTrailIsInReachWhileAPickUpIsStillCounting) {
    game::CoinsManager* coins = gp->coinsManager.get();
    ASSERT_NE(coins, nullptr);
    coins->PlayCoinsAnim(199);  // the most a pick-up pays
    float counting = 0;
    // A pick-up has two phases. The flag stays true during the burst and turns false when the
    // count-up starts, so this loop times the burst and the next one the count-up. Both share one
    // total, and the limit of 60 seconds keeps a flag that never changes from hanging the test.
    while (coins->canCoinsAnim && counting < 60) {
        w.frame();
        counting += 1 / 60.0f;
    }
    EXPECT_FALSE(coins->canCoinsAnim) << "the burst never credited";
    while (!coins->canCoinsAnim && counting < 60) {
        w.frame();
        counting += 1 / 60.0f;
    }
    EXPECT_LE(counting, StreetCoins::LongestCountUpSeconds + 2 / 60.0f);  // to the frame

    // From leaving one trail's trigger to touching the next one.
    const auto trails = volumes(TriggerType::Coin);
    for (std::size_t i = 0; i < trails.size(); ++i)
        for (std::size_t k = i + 1; k < trails.size(); ++k) {
            // Positions are trail centres, so half a trail length is taken off at each end, one
            // full length in all. This is the shortest possible gap, with both trails pointing at
            // each other.
            const float apart = engine::distance(trails[i]->transform().position(),
                                                 trails[k]->transform().position()) -
                                StreetCoins::TrailLength;
            // Turns the gap into driving time at normal city speed, which has to last at least as
            // long as the longest count-up.
            EXPECT_GE(apart / StreetCoins::NormalSpeed, StreetCoins::LongestCountUpSeconds)
                << trails[i]->gameObject().name() << " and " << trails[k]->gameObject().name();
        }
}

TEST_F(GamePlayRoamTest, PauseResumeAndTheBallThroughTheirButtons) {
    // Dismissing the objective card is what starts play, so isPlayingGame can be seen to drop on
    // pause and come back on resume.
    ASSERT_EQ(press("Btn_HideObjective"), engine::PressResult::Clicked);
    ASSERT_EQ(press("Btn_Pause"), engine::PressResult::Clicked);
    EXPECT_TRUE(found("Canvas/panelPause").activeSelf());
    EXPECT_FLOAT_EQ(w.engine().time().timeScale(), 0);
    EXPECT_FALSE(gp->isPlayingGame);
    ASSERT_EQ(press("Btn_Resume"), engine::PressResult::Clicked);
    EXPECT_FALSE(found("Canvas/panelPause").activeSelf());
    EXPECT_FLOAT_EQ(w.engine().time().timeScale(), 1);
    EXPECT_TRUE(gp->isPlayingGame);

    ASSERT_EQ(press("Btn_BallThrow"), engine::PressResult::Clicked);
    EXPECT_TRUE(gp->currentDog->nextBall);
    w.seconds(1);
    ASSERT_TRUE(gp->currentDog->ball) << "thrown 0.65 s after the press";
    EXPECT_TRUE(gp->currentDog->isFetchingBall);

    std::vector<std::string> problems;
    // Warnings count as problems here too; only informational entries are let through.
    for (const auto& e : w.log().entries())
        if (e.level != engine::LogLevel::Info) problems.push_back(e.text);
    EXPECT_EQ(problems, std::vector<std::string>{});
}

}  // namespace
}  // namespace scenes

namespace scenes {
namespace {

// A coin or a stunt-camera volume beside the car is nothing a door hits: the character can
// still get out on that side. A barrier there blocks it.
TEST_F(GamePlayRoamTest, OnlySolidThingsBlockTheSideOfTheCar) {
    gp->HideObjectivePanel();
    // The parked car has to be set first, because _DriveCar takes no argument and the choice
    // reaches it through the controller. This stands in for walking up to the car and pressing the
    // button.
    gp->currentDummyCar = named("DummyCar_0").getComponent<game::DummyCar>();
    gp->_DriveCar();
    w.frames(30);
    ASSERT_TRUE(gp->currentCar);
    game::BuldingDedection& left = *gp->currentCar->leftGate;
    // The gate's position is read once, while the car stands still, and is used for all three
    // cases.
    const Vec3 side = left.transform().position();
    struct Case {
        std::string object;
        bool blocks;
    };
    const Case cases[] = {{"Coin_0", false}, {"StuntCamera_RampSmall", false}, {"Barrier_0", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        GameObject& thing = named(c.object);
        // The object goes back home after its case, so only one thing at a time stands beside the
        // car.
        const Vec3 home = thing.transform().position();
        thing.transform().setPosition(side - Vec3{0, 0.5f, 0});
        // The gate learns of contacts through physics, so a few frames must pass after each move
        // before its flag is read.
        w.frames(5);
        EXPECT_EQ(left.canPlayerSpawn, !c.blocks);
        thing.transform().setPosition(home);
        w.frames(5);
        // Checks that the gate also clears again. A flag left blocked would spoil the next case.
        EXPECT_TRUE(left.canPlayerSpawn);
    }
}

}  // namespace
}  // namespace scenes

namespace scenes {
namespace {

// Boosted into the west wall, a reset whose random offset points beyond it must not put the car
// there: nothing is under that side and the car would fall for good. Fallen already, a reset
// brings it back to where it last stood on its wheels.
TEST_F(GamePlayRoamTest, AResetNeverPutsTheCarOffTheMap) {
    gp->HideObjectivePanel();
    gp->currentDummyCar = named("DummyCar_0").getComponent<game::DummyCar>();
    gp->_DriveCar();
    w.frames(5);
    ASSERT_TRUE(gp->currentCar);
    game::CarController& car = *gp->currentCar;
    const CityBox area = plan.playArea();
    // The ground's west edge is its centre minus half its width; the positions below are given
    // relative to it.
    const float west = plan.ground.center.x - plan.ground.size.x / 2;
    // The height test is needed as well as the two horizontal ones, because a car falling through
    // the world can still be inside the area seen from above.
    auto onTheMap = [&] {
        const Vec3 p = car.transform().position();
        return std::abs(p.x - area.center.x) < area.size.x / 2 &&
               std::abs(p.z - area.center.z) < area.size.z / 2 && p.y > -1;
    };
    // Starts the car 8 units inside the edge, facing west, and drives it at the wall for two
    // seconds. Direct input is cleared afterwards so that the car does not keep driving during the
    // reset that follows.
    auto againstTheWall = [&] {
        car.transform().setPositionAndRotation({west + 8, 0.2f, 5.5f},
                                               engine::Quat::euler(0, 270, 0));
        car.vehCar->setDirectInput(1, 0, 0, false, true);
        w.seconds(2);
        car.vehCar->clearDirectInput();
    };

    // Seeds whose first spot of the search lies beyond the wall.
    int tried = 0;
    for (std::uint64_t seed = 1; seed < 200 && tried < 3; ++seed) {
        // A separate generator with the same seed foretells the first number the engine will draw.
        // The car stands less than 4 units from the edge, so an offset of -16 or lower points at
        // least 12 units beyond it.
        engine::Random probe(seed);
        if (probe.range(-20, 20) > -16) continue;
        ++tried;
        SCOPED_TRACE(seed);
        againstTheWall();
        ASSERT_LT(car.transform().position().x, west + 4) << "pressed against the wall";
        // Reseeding comes after the drive and directly before the reset; any draw made in between
        // would shift the sequence away from what the probe foretold.
        w.engine().random().reseed(seed);
        gp->Btn_RestPosition();
        w.seconds(3);
        EXPECT_TRUE(onTheMap());
        // A car that is still falling can look well placed for a moment, so its speed is checked
        // along with its position.
        EXPECT_LT(car.vehCar->speed(), 20) << "not falling";
    }
    // Without this, a range of seeds with no suitable draw would pass without testing anything.
    ASSERT_EQ(tried, 3);

    againstTheWall();
    // The drive just before gives the car a recent place where it stood on its wheels, which this
    // reset has to return to.
    car.transform().setPosition({west - 20, -40, 5.5f});  // beyond the wall, far down
    w.frames(2);
    gp->Btn_RestPosition();
    w.seconds(3);
    EXPECT_TRUE(onTheMap());
    EXPECT_LT(car.vehCar->speed(), 20);
}

}  // namespace
}  // namespace scenes
