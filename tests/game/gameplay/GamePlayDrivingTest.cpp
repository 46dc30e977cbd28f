/*
 * Follows the player through entering, leaving and switching cars, and checks that position, fuel
 * and health travel with the car. A parked DummyCar is hidden while a separate CarController copy
 * is driven; on leaving, the copy's state is written back, the copy is destroyed and the parked
 * car is shown again. Because exits and switches finish over several frames, the tests press the
 * button, step the world and only then look at the result. References to a driven car must not be
 * used after it has been left or switched, so anything needed later is read beforehand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/core/ConstantValues.h"
#include "game/gameplay/BuldingDedection.h"
#include "game/gameplay/CarController.h"
#include "game/gameplay/DummyCar.h"
#include "game/gameplay/GamePlay.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/dogController.h"
#include "packages/character/FollowCamera.h"
#include "packages/traffic/TrafficSpawner.h"
#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/DrivingUi.h"
#include "packages/vehicle/VehicleCar.h"
#include "tests/game/gameplay/GamePlayRig.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using engine::Vec3;
using testing_support::GamePlayRig;
using testing_support::TestWorld;

using testing_support::shown;

// A visit with one spawn point, started and settled, and a parked car of the test's own out
// in the open.
class DrivingTest : public testing_support::GamePlayRigTest {
protected:

    // Presses exit and steps until the sequence is over (the car is gone or driven again).
    void exitAndWait() {
        gp()._ExitCar();
        // Two endings are possible: the car is gone, or the exit was refused and its button is
        // back. This works only because _ExitCar hides the button at once; otherwise the wait
        // would end before the exit had begun.
        rig->stepUntil(
            [&] { return !gp().currentCar || gp().exitBtnUi->gameObject().activeSelf(); });
        w.frames(2);
    }
};

TEST_F(DrivingTest, EnteringSwapsTheParkedCarForItsDrivableCopy) {
    DummyCar& parked = rig->placeParkedCar(4, {20, 0, 30}, 30);
    parked.fuelCount = 30;  // half a tank
    parked.carHealth = 70;
    CarController& car = rig->drive(parked);

    EXPECT_EQ(car.gameObject().name(), "Car_4");
    // No frame has run since the drive, so the copy has not settled or rolled and the positions
    // can be compared exactly.
    EXPECT_EQ(car.transform().position(), parked.transform().position());
    EXPECT_LT(engine::angleBetween(car.transform().rotation(), parked.transform().rotation()),
              0.1f);
    EXPECT_FLOAT_EQ(car.vehCar->fuelTank.fuel, 30);
    EXPECT_EQ(car.carHealth, 70);
    EXPECT_FALSE(parked.gameObject().activeSelf());
    EXPECT_EQ(gp().currentDummyCar.get(), &parked);
    EXPECT_EQ(gp().controllerType, ControllerType::Car);
    EXPECT_TRUE(gp().isDrivingCar);
    EXPECT_TRUE(gp().canUpdateUI);

    // Modes: car camera, driving UI and traffic around the car; character and dog hidden.
    EXPECT_TRUE(gp().vehCamera->gameObject().activeSelf());
    EXPECT_EQ(gp().vehCamera->target(), car.vehCar.get());
    EXPECT_FLOAT_EQ(gp().vehCamera->distance, car.carDistance);
    EXPECT_FLOAT_EQ(gp().vehCamera->height, car.carHeight);
    EXPECT_EQ(gp().vehCanvas->car(), car.vehCar.get());
    EXPECT_TRUE(gp().vehCanvas->gameObject().activeSelf());
    // Traffic is built around a camera, so the spawner has to follow the switch from the foot
    // camera to the car camera, and back again on exit.
    EXPECT_EQ(gp().trafficSpawner->camera(), gp().carCamera_Traffic.get());
    EXPECT_FALSE(gp().playerCamera->gameObject().activeSelf());
    EXPECT_FALSE(gp().playerCanvas->enabled());
    EXPECT_FALSE(gp().currentPlayer->gameObject().activeSelf());
    EXPECT_FALSE(gp().currentDog->gameObject().activeSelf());
    EXPECT_TRUE(shown(gp().exitBtnUi));
    EXPECT_FALSE(shown(gp().driveBtnUi));
    EXPECT_FALSE(shown(gp().switchBtnUi));
}

TEST_F(DrivingTest, DriveWithoutATouchedCarKeepsThePlayerOnFoot) {
    // With currentDummyCar empty there is nothing to copy, and the press must leave every mode as
    // it was, rather than hide the character with no car to show.
    gp()._DriveCar();
    EXPECT_FALSE(gp().currentCar);
    EXPECT_FALSE(gp().isDrivingCar);
    EXPECT_TRUE(gp().currentPlayer->gameObject().activeSelf());
    EXPECT_FALSE(gp().vehCamera->gameObject().activeSelf());

    DummyCar& parked = rig->placeParkedCar(1, {20, 0, 30});
    CarController& first = rig->drive(parked);
    // Comparing addresses proves that the second press neither replaced the car nor made another
    // one.
    gp()._DriveCar();  // a second press while driving
    EXPECT_EQ(gp().currentCar.get(), &first);
}

TEST_F(DrivingTest, HalfATankAndTheDamageStayWithTheCarThroughEnterAndLeave) {
    DummyCar& parked = rig->placeParkedCar(2, {20, 0, 30});
    parked.fuelCount = 30;
    parked.carHealth = 64;
    CarController& car = rig->drive(parked);
    w.frames(5);
    // Driving moved it and used some fuel; a hit cost health.
    car.transform().setPosition({25, 0, 42});
    car.vehCar->fuelTank.fuel = 27.5f;
    car.carHealth = 51;
    w.frames(3);
    // Read after the 3 frames, so that any settling at the new place is included, and before the
    // exit, which destroys the car.
    const Vec3 stoppedAt = car.transform().position();
    exitAndWait();

    ASSERT_FALSE(gp().currentCar);
    EXPECT_TRUE(parked.gameObject().activeSelf());
    EXPECT_LT(engine::distance(parked.transform().position(), stoppedAt), 0.1f);
    EXPECT_NEAR(parked.fuelCount, 27.5f, 0.01f);
    EXPECT_EQ(parked.carHealth, 51);
    EXPECT_EQ(gp().controllerType, ControllerType::Player);

    // And back in: the same half-empty, damaged car.
    CarController& again = rig->drive(parked);
    // This is a new copy, filled from the parked car; the old `car` reference is dead by now. The
    // values are therefore 27.5 and 51 as left, not the 30 and 64 of the first drive.
    EXPECT_NEAR(again.vehCar->fuelTank.fuel, 27.5f, 0.01f);
    EXPECT_EQ(again.carHealth, 51);
}

TEST_F(DrivingTest, ExitAtSpeedBrakesUnderGrowingDragThenPutsThePlayerLeft) {
    DummyCar& parked = rig->placeParkedCar(0, {0, 0, 40});
    CarController& car = rig->drive(parked);
    w.frames(10);
    engine::Rigidbody& body = *car.carRb;
    const float drag = body.drag();
    body.setVelocity(car.transform().forward() * 20);  // 72 km/h
    // One frame lets the car work out its speed from the velocity just given to the body.
    w.frame();
    ASSERT_GT(car.vehCar->speed(), 30);

    gp()._ExitCar();
    EXPECT_FALSE(car.vehCar->canControl);
    EXPECT_FALSE(gp().vehCanvas->gameObject().activeSelf());
    EXPECT_FALSE(shown(gp().exitBtnUi));

    std::vector<float> drags;
    std::vector<float> speeds;
    Vec3 leftSide;
    // The handle turns false when the car is destroyed, so the loop reads the body and the gate
    // only while they exist. The cap of 2000 entries ends the loop if the car never slows down.
    engine::Handle<CarController> handle(&car);
    while (handle && handle->vehCar->speed() > 2 && drags.size() < 2000) {
        drags.push_back(body.drag());
        speeds.push_back(handle->vehCar->speed());
        // The gate moves with the braking car, so the place is read again on each pass and the
        // last value, taken just before the stop, is the one compared with the player's position.
        leftSide = handle->leftGate->transform().position();
        w.frame();
    }
    ASSERT_GT(drags.size(), 10u) << "braking from speed takes a while";
    // The first value is taken before any frame has run, so _ExitCar itself adds the first 0.01.
    // From then on each frame adds the same: entry i is drag + 0.01 * (i + 1), for example drag +
    // 0.05 at i = 4.
    EXPECT_NEAR(drags.front(), drag + 0.01f, 1e-4f);
    for (std::size_t i = 1; i < drags.size(); ++i)
        ASSERT_NEAR(drags[i] - drags[i - 1], 0.01f, 1e-4f) << "frame " << i;
    EXPECT_LT(speeds.back(), speeds.front());
    w.frames(3);
    EXPECT_FALSE(handle) << "the driven car is gone once the player is out";
    ASSERT_TRUE(gp().currentPlayer);
    const engine::Transform& player = gp().currentPlayer->transform();
    EXPECT_TRUE(gp().currentPlayer->gameObject().activeSelf());
    EXPECT_LT(engine::distance(player.position(), leftSide), 0.5f);
    EXPECT_LT(engine::angleBetween(player.rotation(), engine::Quat::identity()), 0.1f)
        << "upright, facing the world's forward axis";
    EXPECT_TRUE(gp().currentDog->gameObject().activeSelf());
    // Put at the character, the dog then trots to its spot beside it (3 m off at most).
    EXPECT_LT(engine::distance(gp().currentDog->transform().position(), player.position()), 3.1f);
    EXPECT_FALSE(gp().isDrivingCar);
    EXPECT_FALSE(gp().canUpdateUI);
    EXPECT_EQ(gp().currentDummyCar.get(), &parked) << "standing against the car just left";
    EXPECT_TRUE(gp().playerCamera->gameObject().activeSelf());
    EXPECT_FALSE(gp().vehCamera->gameObject().activeSelf());
    EXPECT_EQ(gp().trafficSpawner->camera(), gp().playerCamera_Traffic.get());
    EXPECT_FALSE(shown(gp().exitBtnUi));
    EXPECT_FALSE(shown(gp().switchBtnUi));
}

TEST_F(DrivingTest, ExitGoesRightWhenTheLeftIsBlocked) {
    DummyCar& parked = rig->placeParkedCar(0, {0, 0, 40});
    CarController& car = rig->drive(parked);
    // The wall spans x from -1.9 to -1.3. It cuts into the left side volume, which spans -2.1 to
    // -1.1, yet stays 0.4 m clear of the car's body at -0.9, so it blocks the door without pushing
    // the car.
    rig->wall({-GamePlayRig::GateOffset, 1, 40}, {0.6f, 2, 6});
    // The side volumes learn about the wall from physics contacts, which need some frames before
    // the exit asks for them.
    w.frames(10);
    const Vec3 rightSide = car.rightGate->transform().position();
    exitAndWait();
    ASSERT_FALSE(gp().currentCar);
    EXPECT_LT(engine::distance(gp().currentPlayer->transform().position(), rightSide), 0.5f);
}

TEST_F(DrivingTest, ExitWithBothSidesBlockedKeepsDrivingAndWarnsForTwoSeconds) {
    DummyCar& parked = rig->placeParkedCar(0, {0, 0, 40});
    CarController& car = rig->drive(parked);
    rig->wall({-GamePlayRig::GateOffset, 1, 40}, {0.6f, 2, 6});
    rig->wall({GamePlayRig::GateOffset, 1, 40}, {0.6f, 2, 6});
    w.frames(10);
    const float drag = car.carRb->drag();
    gp()._ExitCar();
    // The car stands still, so there is no braking to wait for and the refusal comes within two
    // frames. Everything the press took away must then be back: control, driving UI, exit button
    // and drag.
    w.frames(2);

    ASSERT_EQ(gp().currentCar.get(), &car);
    EXPECT_TRUE(gp().isDrivingCar);
    EXPECT_TRUE(car.vehCar->canControl);
    EXPECT_TRUE(gp().vehCanvas->gameObject().activeSelf());
    EXPECT_TRUE(shown(gp().exitBtnUi));
    EXPECT_FLOAT_EQ(car.carRb->drag(), drag) << "the drag is given back";
    EXPECT_FALSE(car.playerPos);
    EXPECT_FALSE(gp().currentPlayer->gameObject().activeSelf());
    EXPECT_FALSE(parked.gameObject().activeSelf());
    EXPECT_TRUE(gp().warringExit->activeSelf());

    // A second press 1.5 s later restarts the warning's 2 s.
    w.seconds(1.5);
    EXPECT_TRUE(gp().warringExit->activeSelf());
    // Without a restart the warning would end 2 s after the first press, and the check at 2.5 s
    // would fail. Counted from this press, the checks fall at 1.0 s (still shown) and 2.2 s
    // (gone).
    gp()._ExitCar();
    w.seconds(1.0);
    EXPECT_TRUE(gp().warringExit->activeSelf()) << "2.5 s after the first press";
    w.seconds(1.2);
    EXPECT_FALSE(gp().warringExit->activeSelf());
}

TEST_F(DrivingTest, SwitchPutsTheOldCarBackAtOnceAndTheNewOneAfterAFifthOfASecond) {
    DummyCar& mine = rig->placeParkedCar(1, {0, 0, 40});
    // The fuel levels all differ, so a mix-up shows: 44 is the level on entering, 40 the level at
    // the switch and 12 that of the other car.
    mine.fuelCount = 44;
    DummyCar& other = rig->placeParkedCar(6, {2.2f, 0, 40});
    other.fuelCount = 12;
    other.carHealth = 33;
    CarController& car = rig->drive(mine);
    w.frames(10);
    ASSERT_EQ(gp().triggerDummyCar.get(), &other) << "touching a parked car records it";
    EXPECT_TRUE(shown(gp().switchBtnUi));
    EXPECT_FALSE(shown(gp().exitBtnUi));
    EXPECT_TRUE(car.iscarOnStunt);

    // Set right before the switch with no frame between, so nothing can be burnt and the parked
    // car must get exactly these values.
    car.vehCar->fuelTank.fuel = 40;
    car.carHealth = 80;
    const Vec3 carAt = car.transform().position();
    const double pressedAt = w.engine().time().time();
    gp().SwitchCar();
    EXPECT_TRUE(mine.gameObject().activeSelf()) << "back at once";
    EXPECT_LT(engine::distance(mine.transform().position(), carAt), 0.01f);
    EXPECT_FLOAT_EQ(mine.fuelCount, 40);
    EXPECT_EQ(mine.carHealth, 80);
    EXPECT_FALSE(gp().canUpdateUI);

    w.frame();
    EXPECT_FALSE(gp().currentCar) << "no car while the switch runs";
    rig->stepUntil([&] { return static_cast<bool>(gp().currentCar); });
    ASSERT_TRUE(gp().currentCar);
    // The lower bound forgives only rounding. The upper one allows one and a half frames at 60 a
    // second, 0.225 s in all, because the delay can only end on a frame.
    EXPECT_GE(w.engine().time().time() - pressedAt, 0.2 - 1e-6);
    EXPECT_LT(w.engine().time().time() - pressedAt, 0.2 + 1.5 / 60);
    CarController& next = *gp().currentCar;
    EXPECT_EQ(next.gameObject().name(), "Car_6");
    EXPECT_EQ(next.transform().position(), other.transform().position());
    EXPECT_FLOAT_EQ(next.vehCar->fuelTank.fuel, 12);
    EXPECT_EQ(next.carHealth, 33);
    EXPECT_FALSE(other.gameObject().activeSelf());
    EXPECT_EQ(gp().currentDummyCar.get(), &other);
    EXPECT_FALSE(gp().triggerDummyCar);
    EXPECT_TRUE(shown(gp().exitBtnUi)) << "at the end of the frame the new car came";

    // The new car appears one frame before the UI may update again, so these checks need one more
    // step.
    w.frame();
    EXPECT_TRUE(gp().canUpdateUI);
    EXPECT_TRUE(gp().isDrivingCar);
    EXPECT_EQ(gp().vehCamera->target(), next.vehCar.get());
    // The new car stands where the old one touched it, so the old one is the next target.
    w.frames(5);
    // The new car's body starts at x = 1.3 and the old car's touch volume reaches x = 1.4, so they
    // overlap by 0.1 m and a switch back is offered.
    EXPECT_EQ(gp().triggerDummyCar.get(), &mine);
    EXPECT_TRUE(shown(gp().switchBtnUi));
}

TEST_F(DrivingTest, SwitchDuringABoostWarnsAndChangesNothing) {
    DummyCar& mine = rig->placeParkedCar(1, {0, 0, 40});
    DummyCar& other = rig->placeParkedCar(6, {2.2f, 0, 40});
    CarController& car = rig->drive(mine);
    // Set before the first frame, so that the contact with the other car already finds switching
    // disabled.
    car.canSwitchCar = false;  // a boost is running
    w.frames(10);
    EXPECT_FALSE(gp().triggerDummyCar) << "no switch target while boosting";
    EXPECT_TRUE(car.iscarOnStunt) << "but the car is marked busy while inside";

    // Put in by hand so that SwitchCar has a target; a refusal can then come only from
    // canSwitchCar being false.
    gp().triggerDummyCar = &other;
    gp().SwitchCar();
    EXPECT_EQ(gp().currentCar.get(), &car);
    EXPECT_FALSE(mine.gameObject().activeSelf());
    EXPECT_TRUE(gp().warringSwitch->activeSelf());
    w.seconds(1.5);
    gp().SwitchCar();
    w.seconds(1.0);
    EXPECT_TRUE(gp().warringSwitch->activeSelf()) << "restarted by the second press";
    w.seconds(1.2);
    EXPECT_FALSE(gp().warringSwitch->activeSelf());
    w.frames(20);
    EXPECT_EQ(gp().currentCar.get(), &car);
}

TEST_F(DrivingTest, TheMissionCarIsTheSelectedCarNotTheTestDrive) {
    // Two different ids are stored, so the name Car_5 shows which key was read.
    w.engine().store().setInt("Sel_Car_", 5);
    w.engine().store().setInt("Test_Drive_Car_", 3);
    engine::GameObject& start = w.object("MissionStart");
    start.transform().setPositionAndRotation({50, 0, 50}, engine::Quat::euler(0, 45, 0));
    gp().Set_MissionCar(start.transform());

    ASSERT_TRUE(gp().currentCar);
    EXPECT_EQ(gp().currentCar->gameObject().name(), "Car_5");
    EXPECT_EQ(gp().currentCar->transform().position(), start.transform().position());
    // The test parked no car here, so Set_MissionCar must supply the hidden parked twin itself;
    // leaving the car later depends on having one to show again.
    ASSERT_TRUE(gp().currentDummyCar);
    EXPECT_EQ(gp().currentDummyCar->carId, 5);
    EXPECT_FALSE(gp().currentDummyCar->gameObject().activeSelf());
    EXPECT_FALSE(gp().currentPlayer->gameObject().activeSelf());
    EXPECT_TRUE(gp().vehCamera->gameObject().activeSelf());
    EXPECT_TRUE(gp().isDrivingCar);
    EXPECT_TRUE(shown(gp().exitBtnUi));
    EXPECT_FALSE(shown(gp().driveBtnUi));
    EXPECT_FALSE(gp().triggerDummyCar);

    // Leaving the mission car parks it like any other.
    exitAndWait();
    EXPECT_FALSE(gp().currentCar);
    EXPECT_TRUE(rig->object("DummyCar_5").activeSelf());
}

TEST_F(DrivingTest, CameraAndCanvasOffForAMissionCountdown) {
    gp().OffCamAndCanvas();
    EXPECT_FALSE(gp().panelGameplay->activeSelf());
    EXPECT_FALSE(gp().vehCanvas->gameObject().activeSelf());
    EXPECT_FALSE(gp().currentPlayer->gameObject().activeSelf());
    EXPECT_FALSE(gp().playerCamera->gameObject().activeSelf());
    // Only the gameplay panel is checked after this call; the test makes no claim about the
    // cameras, the canvas or the character.
    gp().OnOffGamePlay(true);
    EXPECT_TRUE(gp().panelGameplay->activeSelf());
}

}  // namespace
}  // namespace game
