/*
 * Puts volumes, walls, props and parked cars into a simulated street, moves a driven car or the
 * character into them, and checks the effect on health, coins, gravity, stunt marks, exits and the
 * end of play. Contacts come from the physics step, so a test moves something, lets time pass and
 * then reads the result. The fixture pairs one world with one RoamRig; tests that loop over cases
 * build a new world for each, so one case cannot colour the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/core/ConstantValues.h"
#include "game/gameplay/BuldingDedection.h"
#include "game/gameplay/CarController.h"
#include "game/gameplay/DummyCar.h"
#include "game/gameplay/EnvBrakeAble.h"
#include "game/gameplay/GamePlay.h"
#include "game/gameplay/PlayerController.h"
#include "game/missions/TriggerEvnetSender.h"
#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/VehicleCar.h"
#include "tests/game/gameplay/GamePlayRig.h"
#include "tests/game/gameplay/RoamRig.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using engine::Vec3;
using testing_support::RoamRig;
using testing_support::TestWorld;

using testing_support::shown;

class CarContactsTest : public ::testing::Test {
protected:
    GamePlay& gp() { return rig.gp(); }
    float gravity() { return engine::Physics3D::of(w.engine()).gravity().y; }
    // A running total, so tests compare it with a reading taken beforehand instead of expecting a
    // fixed number.
    int coins() { return ConstantValues::CoinsTotal(); }

    // Must be declared before rig, which is built from it: members are constructed in this order
    // and destroyed in reverse.
    TestWorld w;
    RoamRig rig{w};
};

TEST_F(CarContactsTest, ADamagingObstacleCostsAtMostOneHitEveryTwoSeconds) {
    CarController& car = rig.driveNewCar();
    // A 2 m block; the car's nose touches it 0.1 m deep when its origin is at z = 47.
    rig.volume(TriggerType::DamageCar, {0, 1, 50}, {2, 2, 2}, true, "Barrier");
    // Going back to z = 40 ends the contact, so each pass is a fresh touch and not one long one.
    for (int touch = 0; touch < 3; ++touch) {
        rig.teleport(car, {0, 0, 47});
        rig.teleport(car, {0, 0, 40});
    }
    ASSERT_LT(w.engine().time().time(), 40.0) << "sanity";
    // One hit costs 15. It also clears canDamageCar, and while that flag is off further touches
    // cost nothing.
    EXPECT_EQ(car.carHealth, 100 - 15) << "three touches within 2 s cost one hit";
    EXPECT_FALSE(car.canDamageCar);

    // Two more seconds bring the flag back, so the next touch counts and health falls from 85 to
    // 70.
    w.seconds(2);
    EXPECT_TRUE(car.canDamageCar);
    rig.teleport(car, {0, 0, 47});
    EXPECT_EQ(car.carHealth, 100 - 30);
}

TEST_F(CarContactsTest, ABlockWithoutTheDamageKindCostsNothing) {
    CarController& car = rig.driveNewCar();
    rig.base().wall({0, 1, 50}, {2, 2, 2});
    // Solid like the barrier in the test above but of another kind, so it shows that the DamageCar
    // type, not the bump, is what costs health. The block starts at z = 59, and the car at z = 57
    // reaches 59.1.
    rig.volume(TriggerType::Coin, {0, 1, 60}, {2, 2, 2}, true, "SolidCoin");
    rig.teleport(car, {0, 0, 47});
    rig.teleport(car, {0, 0, 57});
    EXPECT_EQ(car.carHealth, 100);
}

// Each case in a fresh visit: gravity is the world's.
TEST(StuntVolumeContact, MarksTheLandingAndMovesTheCameraOnlyAtSpeed) {
    struct Case {
        float speed;  // m/s
        bool cameraWork;
    };
    // The same volume met at rest and at 30 m/s: the landing is marked in both cases, but only the
    // fast one gets the camera work.
    for (const Case c : {Case{0, false}, Case{30, true}}) {
        TestWorld world;
        RoamRig r(world);
        CarController& car = r.driveNewCar();
        r.volume(TriggerType::StuntCamera, {0, 2, 80}, {8, 4, 8});
        EXPECT_FALSE(car.canStuntCount);
        r.teleport(car, {0, 0, 78}, {0, 0, c.speed});
        EXPECT_TRUE(car.canStuntCount) << "speed " << c.speed;
        const float g = engine::Physics3D::of(world.engine()).gravity().y;
        // Gravity stands in for the camera work: it drops to -7 when the stunt view starts and
        // keeps -9.81 otherwise.
        EXPECT_FLOAT_EQ(g, c.cameraWork ? -7.0f : -9.81f) << "speed " << c.speed;
    }
}

TEST_F(CarContactsTest, ACoinPaysHidesAndComesBackAfterTenSeconds) {
    CarController& car = rig.driveNewCar();
    TriggerEvnetSender& coin = rig.volume(TriggerType::Coin, {0, 1, 80}, {2, 2, 2}, false, "Coin");
    const int before = coins();
    rig.teleport(car, {0, 0, 80});
    EXPECT_FALSE(coin.gameObject().activeSelf());
    w.seconds(2);
    // The payout may be anything from 100 to 199, so the test checks a range.
    EXPECT_GE(coins() - before, 100);
    EXPECT_LE(coins() - before, 199);
    EXPECT_TRUE(car.canCarTrigger) << "the vanished coin counts as left";

    rig.teleport(car, {0, 0, 40});
    // 2 s and 7.9 s, with the short teleport between them, still fall short of the ten seconds;
    // the next 0.2 s go past them.
    w.seconds(7.9);
    EXPECT_FALSE(coin.gameObject().activeSelf());
    w.seconds(0.2);
    EXPECT_TRUE(coin.gameObject().activeSelf());
}

TEST_F(CarContactsTest, TheCarReactsToOneTriggerVolumeAtATime) {
    CarController& car = rig.driveNewCar();
    // Two coins on top of each other: the car enters both in the same step.
    TriggerEvnetSender& a = rig.volume(TriggerType::Coin, {0, 1, 80}, {2, 2, 2}, false, "CoinA");
    TriggerEvnetSender& b = rig.volume(TriggerType::Coin, {0, 1, 80.5f}, {2, 2, 2}, false, "CoinB");
    rig.teleport(car, {0, 0, 80});
    w.frames(10);
    // Unequal flags mean exactly one coin was taken: the check fails if both vanish and also if
    // neither does.
    EXPECT_NE(a.gameObject().activeSelf(), b.gameObject().activeSelf()) << "one collected";

    // Two coins apart: leaving the first (it vanishes) lets the second count.
    TriggerEvnetSender& c = rig.volume(TriggerType::Coin, {20, 1, 80}, {2, 2, 2}, false, "CoinC");
    TriggerEvnetSender& d = rig.volume(TriggerType::Coin, {30, 1, 80}, {2, 2, 2}, false, "CoinD");
    // Back to empty road first, so the car has left the overlapping pair before it meets the next
    // coin.
    rig.teleport(car, {0, 0, 40});
    rig.teleport(car, {20, 0, 80});
    rig.teleport(car, {30, 0, 80});
    EXPECT_FALSE(c.gameObject().activeSelf());
    EXPECT_FALSE(d.gameObject().activeSelf());
}

TEST(WaterContact, EndsPlayForTheCarAndForTheCharacter) {
    // Each case needs its own world, because the first one ends play.
    for (bool driving : {true, false}) {
        TestWorld world;
        RoamRig r(world);
        r.gp().HideObjectivePanel();
        r.volume(TriggerType::LoseGame, {0, -1, 200}, {40, 4, 40}, false, "Water");
        CarController* car = nullptr;
        if (driving) {
            car = &r.driveNewCar();
            r.teleport(*car, {0, 0, 200});
            EXPECT_TRUE(car->iscarOnStunt);
        } else {
            // The character is moved through its transform, without the rig's teleport, so the
            // test itself steps two frames for the contact to register.
            r.gp().currentPlayer->transform().setPosition({0, 0, 200});
            world.frames(2);
        }
        EXPECT_FALSE(r.gp().isPlayingGame) << (driving ? "car" : "character");
        EXPECT_TRUE(r.gp().wastedText->activeSelf());
        // Play stops and the text shows at once, while the water panel follows about two seconds
        // later. By then currentPlayer must read as empty.
        world.seconds(2.1);
        EXPECT_TRUE(r.gp().panelWaterFall->activeSelf());
        EXPECT_FALSE(r.gp().currentPlayer);
    }
}

TEST_F(CarContactsTest, ASpiralVolumeChangesNothing) {
    gp().HideObjectivePanel();
    rig.volume(TriggerType::SpiralStunt, {0, 2, 80}, {8, 4, 8}, false, "Spiral");
    // On foot first, then by car below, because the two reach the volume by different paths.
    gp().currentPlayer->transform().setPosition({0, 0, 80});
    w.frames(3);
    EXPECT_TRUE(gp().isPlayingGame);
    EXPECT_TRUE(gp().currentPlayer->gameObject().activeSelf());

    CarController& car = rig.driveNewCar();
    const int before = coins();
    // 30 m/s is the speed at which a StuntCamera volume marks the landing and lowers gravity, so
    // the unchanged values below are down to the volume's type.
    rig.teleport(car, {0, 0, 80}, {0, 0, 30});
    EXPECT_TRUE(gp().isPlayingGame);
    EXPECT_FALSE(car.canStuntCount);
    EXPECT_FALSE(car.iscarOnStunt);
    EXPECT_FLOAT_EQ(gravity(), -9.81f);
    EXPECT_EQ(coins(), before);
}

TEST_F(CarContactsTest, AParkedCarTouchedDuringABoostIsNoSwitchTargetButMarksTheCarBusy) {
    DummyCar& other = rig.base().placeParkedCar(6, {2.2f, 0, 80});
    CarController& car = rig.driveNewCar();
    car.vehCar->setDirectInput(0, 1, 0, true, false);
    // The boost has to be running before the touch: it is what makes the parked car mark this one
    // as busy instead of offering a switch.
    gp().ApplyBoster();
    rig.teleport(car, {0, 0, 80});
    w.frames(5);
    EXPECT_FALSE(gp().triggerDummyCar);
    EXPECT_FALSE(shown(gp().switchBtnUi));
    EXPECT_TRUE(car.iscarOnStunt);
    (void)other;

    // Moving 40 m back ends the contact, and the end of contact is what undoes the mark.
    rig.teleport(car, {0, 0, 40});
    EXPECT_TRUE(shown(gp().exitBtnUi)) << "leaving it shows the exit button";
    EXPECT_FALSE(car.iscarOnStunt) << "and clears the mark";
}

TEST_F(CarContactsTest, ABreakablePropVanishesThreeSecondsAfterACarHitsIt) {
    auto prop = [&](const char* name, Vec3 at) -> engine::GameObject& {
        engine::GameObject& o = w.object(name);
        o.transform().setPosition(at);
        o.addComponent<engine::Rigidbody>().setMass(4);
        o.addComponent<engine::BoxCollider>().setSize({0.5f, 1, 0.5f});
        o.addComponent<EnvBrakeAble>();
        return o;
    };
    // The prop spans z = 48.75 to 49.25 and the nose of a car at z = 47 reaches 49.1, so the two
    // overlap as soon as the car arrives.
    engine::GameObject& hit = prop("ConeHit", {0, 0.5f, 49});
    engine::GameObject& bumped = prop("ConeBumped", {20, 0.5f, 49});
    engine::GameObject& crate = w.object("Crate");
    // Starts above the second prop and falls onto it, giving that prop a real collision with a
    // body that is not a car.
    crate.transform().setPosition({20, 1.6f, 49});
    crate.addComponent<engine::Rigidbody>();
    crate.addComponent<engine::BoxCollider>();

    CarController& car = rig.driveNewCar();
    rig.teleport(car, {0, 0, 47});
    // Still there at 2.8 s and gone by 3.1 s, which brackets the three-second delay.
    w.seconds(2.8);
    EXPECT_TRUE(hit.activeSelf());
    w.seconds(0.3);
    EXPECT_FALSE(hit.activeSelf());
    EXPECT_TRUE(bumped.activeSelf()) << "a crate falling on it is no car";
}

TEST_F(CarContactsTest, AShownCarHidesItsBoostFlamesAndGivesTheCameraItsValues) {
    CarController& car = rig.driveNewCar();
    car.boostParticals->setActive(true);
    // Switching the car off and on again runs its activation step, which must put out flames left
    // burning from before.
    car.gameObject().setActive(false);
    car.gameObject().setActive(true);
    EXPECT_FALSE(car.boostParticals->activeSelf());

    vehicle::ChaseCamera& cam = *gp().vehCamera;
    // Set to other values first, so the match below can only come from SetCameraSetting, unless
    // the car's own values happened to be 1.
    cam.distance = 1;
    cam.height = 1;
    car.SetCameraSetting(cam);
    EXPECT_FLOAT_EQ(cam.distance, car.carDistance);
    EXPECT_FLOAT_EQ(cam.height, car.carHeight);
}

TEST_F(CarContactsTest, TheFirstBodyToLeaveASideVolumeFreesThatSide) {
    CarController& car = rig.driveNewCar();
    const Vec3 at = car.transform().position();
    const float side = testing_support::GamePlayRig::GateOffset;
    // Two bodies block the left side and one the right. Both left bodies lie within the same side
    // volume, half a metre before and behind its middle.
    engine::GameObject& first = rig.base().wall(at + Vec3{-side, 1, -0.5f}, {0.4f, 1, 0.4f});
    rig.base().wall(at + Vec3{-side, 1, 0.5f}, {0.4f, 1, 0.4f});
    rig.base().wall(at + Vec3{side, 1, 0}, {0.4f, 1, 0.4f});
    w.frames(3);
    EXPECT_FALSE(car.CanExit()) << "both sides blocked";

    first.transform().setPosition(at + Vec3{-side, 1, -30});  // one of the two walks off
    w.frames(3);
    EXPECT_TRUE(car.CanExit()) << "the flag does not count the body still there";
    // The right side is still walled, so the freed left gate has to be the exit spot.
    EXPECT_EQ(car.playerPos.get(), &car.leftGate->gameObject());
}

// A parked car decides its highlight each time it becomes active.
TEST(ParkedCarParticles, ShownFrom4000MegabytesWhenAllowed) {
    struct Case {
        int memoryMb;
        bool allowed;
        bool shown;
    };
    // 4000 and 3999 sit on either side of the limit. The 8000 case shows that plenty of memory
    // does not override canShowParticals.
    const Case cases[] = {
        {4000, true, true}, {3999, true, false}, {8000, false, false}, {3000, false, false}};
    for (const Case& c : cases) {
        TestWorld w;
        // Set before the car is created, because the first decision is made as it becomes active.
        w.engine().device().setSystemMemoryMb(c.memoryMb);
        // The flag and the glow object are assigned inside the prefab's builder, so they are in
        // place when the new car first decides.
        const engine::Prefab parked{"Parked", [&c](engine::GameObject& o) {
                                        engine::GameObject& glow =
                                            o.engine().createObject("Particals", &o);
                                        auto& car = o.addComponent<DummyCar>();
                                        car.canShowParticals = c.allowed;
                                        car.Particals = &glow;
                                    }};
        engine::GameObject& o = w.engine().instantiate(parked);
        DummyCar& car = *o.getComponent<DummyCar>();
        EXPECT_EQ(car.Particals->activeSelf(), c.shown) << c.memoryMb << " MB";

        // Shown again after a drive on a device that now reads less.
        o.setActive(false);
        // Changed while the car is hidden, so the new reading counts at the next activation. The
        // first case goes from 4000 to 3999 and loses its glow; the other three were dark already
        // and stay so.
        w.engine().device().setSystemMemoryMb(c.memoryMb - 1);
        o.setActive(true);
        EXPECT_EQ(car.Particals->activeSelf(), c.shown && c.memoryMb - 1 >= 4000)
            << c.memoryMb - 1 << " MB";
    }
}

}  // namespace
}  // namespace game
