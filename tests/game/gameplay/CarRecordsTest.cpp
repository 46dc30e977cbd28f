/*
 * Decides on which side of a car the player may step out, and what makes a side count as blocked.
 * Each side volume keeps one flag, canPlayerSpawn, which trigger events change and CanExit reads,
 * leaving its choice in playerPos. The first cases set that flag by hand on a bare car, the next
 * sends trigger events straight to one volume, and the last lets a real wall and the physics do it
 * for a driven car.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/gameplay/BuldingDedection.h"
#include "game/gameplay/CarController.h"
#include "game/gameplay/DummyCar.h"
#include "game/gameplay/GamePlay.h"
#include "tests/game/gameplay/GamePlayRig.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using testing_support::GamePlayRig;
using testing_support::TestWorld;

// CanExit on a bare car: two side volumes whose flags the cases set.
class CanExitTest : public ::testing::Test {
protected:
    // The gates are children of the car and are linked by hand, since a bare car has nobody else
    // to fill leftGate and rightGate.
    CanExitTest() {
        engine::GameObject& o = w.object("Car");
        car = &o.addComponent<CarController>();
        left = &w.object("leftGate", &o).addComponent<BuldingDedection>();
        right = &w.object("rightGate", &o).addComponent<BuldingDedection>();
        car->leftGate = left;
        car->rightGate = right;
    }
    TestWorld w;
    CarController* car = nullptr;
    BuldingDedection* left = nullptr;
    BuldingDedection* right = nullptr;
};

TEST_F(CanExitTest, PrefersTheLeftThenTheRightAndLogsWhicheverWay) {
    struct Case {
        bool leftFree, rightFree;
        bool result;
        const char* side;  // object chosen, or nullptr
        const char* line;
    };
    // The left side is asked first, so the right one is chosen just when the left flag is false.
    // With neither free the result is false and playerPos has to end up null.
    const Case cases[] = {
        {true, true, true, "leftGate", "player exit At left"},
        {true, false, true, "leftGate", "player exit At left"},
        {false, true, true, "rightGate", "Player Exit At right"},
        {false, false, false, nullptr, "Both Collider Collider Hitting PLayer cannt exit left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        w.log().clearEntries();
        left->canPlayerSpawn = c.leftFree;
        right->canPlayerSpawn = c.rightFree;
        car->playerPos = &w.object("stale");  // a previous answer must not survive
        EXPECT_EQ(car->CanExit(), c.result);
        if (c.side) {
            ASSERT_TRUE(car->playerPos);
            EXPECT_EQ(car->playerPos->name(), c.side);
        } else {
            EXPECT_FALSE(car->playerPos);
        }
        // Written with no controller and no debug switch at all.
        EXPECT_TRUE(w.log().contains(c.line));
    }
}

TEST_F(CanExitTest, AFreshCarHasBothSidesFree) {
    EXPECT_TRUE(left->canPlayerSpawn);
    EXPECT_TRUE(right->canPlayerSpawn);
    EXPECT_TRUE(car->canDamageCar);
    EXPECT_TRUE(car->canSwitchCar);
    EXPECT_TRUE(car->canCarTrigger);
    EXPECT_FALSE(car->iscarOnStunt);
    EXPECT_EQ(car->carHealth, 100);
}

// A null gate counts as a blocked side, so CanExit has to test the pointers before it reads their
// flags.
TEST_F(CanExitTest, MissingSideVolumesMeanNoWayOut) {
    car->leftGate = nullptr;
    car->rightGate = nullptr;
    EXPECT_FALSE(car->CanExit());
    EXPECT_FALSE(car->playerPos);
}

TEST(BuldingDedectionTest, TheFirstBodyToLeaveFreesTheSide) {
    TestWorld w;
    auto& side = w.object("gate").addComponent<BuldingDedection>();
    auto& a = w.object("a").addComponent<engine::BoxCollider>();
    auto& b = w.object("b").addComponent<engine::BoxCollider>();
    // Two bodies enter and one leaves. The flag is a plain bool, so the first exit sets it true
    // although b is still inside.
    side.onTriggerEnter(a);
    side.onTriggerEnter(b);
    EXPECT_FALSE(side.canPlayerSpawn);
    side.onTriggerExit(a);
    EXPECT_TRUE(side.canPlayerSpawn) << "the flag does not count bodies";
}

// Through the physics: a wall in a side volume of a driven car blocks that side.
TEST(SideVolumesTest, AWallBesideTheCarBlocksThatSideOnly) {
    TestWorld w;
    GamePlayRig rig(w, {.spawnPoints = 1});
    w.frames(3);
    DummyCar& parked = rig.placeParkedCar(0, {0, 0, 40});
    CarController& car = rig.drive(parked);
    // The wall shares the car's z of 40 and sits at the gate offset on the negative x side, so it
    // reaches into the left volume and leaves the right one alone.
    rig.wall({-GamePlayRig::GateOffset, 1.0f, 40}, {0.6f, 2.0f, 6});
    w.frames(10);
    EXPECT_FALSE(car.leftGate->canPlayerSpawn);
    EXPECT_TRUE(car.rightGate->canPlayerSpawn) << "the ground and the car itself never block";
    EXPECT_TRUE(car.CanExit());
    EXPECT_EQ(car.playerPos.get(), &car.rightGate->gameObject());
}

}  // namespace
}  // namespace game
