/*
 * A trigger volume is exercised in two roles: as a stunt camera that lowers gravity, tips the car
 * nose up and moves the chase camera, and as a coin that returns after a delay. The stunt tests
 * set the car's speed, call StuntCameraSet and sample gravity, pitch and camera values along the
 * timeline. Gravity belongs to the physics world and not to the volume, so several tests end the
 * stunt in unusual ways and check that the normal value returns. The coin tests measure its delay
 * in game time, which halts when the time scale is zero.
 */
#include "game/missions/TriggerEvnetSender.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/CarController.h"
#include "game/gameplay/GamePlay.h"
#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/VehicleCar.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vec3;
using game::TriggerEvnetSender;
using game::TriggerType;

// A gameplay controller with its chase camera, a driven car that has just left the lip of a
// jump (in the air, so nothing but the sequence turns it), and one stunt-camera volume.
class StuntVolume : public ::testing::Test {
protected:
    void SetUp() override {
        gp = &w.object("GamePlay").addComponent<game::GamePlay>();
        cam = &w.object("vehCamera").addComponent<vehicle::ChaseCamera>();
        gp->vehCamera = cam;

        engine::GameObject& carObj = w.object("Car");
        // The yaw of 90 degrees turns the car's forward axis from z to x, the axis on which rollAt
        // sets the velocity.
        carObj.transform().setPositionAndRotation({0, 100, 0}, engine::Quat::euler(0, 90, 0));
        body = &carObj.addComponent<engine::Rigidbody>();
        body->setMass(1350);
        carObj.addComponent<engine::BoxCollider>().setSize({1.8f, 1.2f, 4.2f});
        veh = &carObj.addComponent<vehicle::VehicleCar>();
        car = &carObj.addComponent<game::CarController>();
        car->vehCar = veh;
        car->carRb = body;
        // These two values are what the camera returns to after the stunt, as the end of the
        // timeline test checks.
        car->carHeight = 2.5f;
        car->carDistance = 7;
        gp->currentCar = car;

        volume = &w.object("StuntVolume").addComponent<TriggerEvnetSender>();
        volume->triggerType = TriggerType::StuntCamera;
        w.frame();  // the controller's start
        // Set after the first frame so that the controller's start cannot replace them. The values
        // 2, 6 and 7 differ from both the stunt pose (5, 9, 39) and the restored pose (2.5, 7, 4),
        // so each stage can be told apart.
        cam->height = 2;
        cam->distance = 6;
        cam->pitchAngle = 7;
    }

    float gravity() { return engine::Physics3D::of(w.engine()).gravity().y; }
    // Pitch of the car in (-180, 180], negative nose up.
    float carPitch() { return engine::wrap180(car->transform().eulerAngles().x); }
    float carYaw() { return car->transform().eulerAngles().y; }
    // Puts the speed reading at `kmh`, or the least float reading above it.
    void rollAt(float kmh) {
        // Dividing by 3.6 turns km/h into m/s, so 50 becomes about 13.889. Rounding can leave the
        // reading just under the request, and at the threshold that would keep the stunt from
        // starting, so the loop climbs one float step at a time.
        float v = kmh / 3.6f;
        body->setVelocity({v, 0, 0});
        while (veh->speed() < kmh) {
            v = std::nextafter(v, 2 * v);
            body->setVelocity({v, 0, 0});
        }
    }

    testing_support::TestWorld w;
    game::GamePlay* gp = nullptr;
    vehicle::ChaseCamera* cam = nullptr;
    engine::Rigidbody* body = nullptr;
    vehicle::VehicleCar* veh = nullptr;
    game::CarController* car = nullptr;
    TriggerEvnetSender* volume = nullptr;
};

TEST_F(StuntVolume, BelowTheRequiredSpeedNothingMoves) {
    rollAt(49.9f);
    ASSERT_LT(veh->speed(), 50.0f);
    volume->StuntCameraSet();
    EXPECT_FALSE(volume->isInvoking("ResetStuntValues"));
    // Four seconds go past the moment when a started stunt would restore gravity, so a late effect
    // would show up too.
    w.seconds(4);
    EXPECT_FLOAT_EQ(gravity(), -9.81f);
    EXPECT_FLOAT_EQ(cam->height, 2);
    EXPECT_FLOAT_EQ(cam->distance, 6);
    EXPECT_FLOAT_EQ(cam->pitchAngle, 7);
    EXPECT_NEAR(carPitch(), 0, 1);
}

TEST_F(StuntVolume, AtTheRequiredSpeedRunsItsTimeline) {
    rollAt(50);
    ASSERT_GE(veh->speed(), 50.0f);
    ASSERT_LT(veh->speed(), 50.001f);
    const float yaw = carYaw();
    volume->StuntCameraSet();
    EXPECT_FLOAT_EQ(gravity(), -7) << "lowered at the entry";

    w.seconds(0.75);
    // Half of the 1.5 s turn gives half of the 21 degrees. An Euler angle of 349.5 is the same
    // pitch, and wrap180 makes it -10.5.
    EXPECT_NEAR(carPitch(), -10.5f, 1.0f) << "halfway at 0.75 s";
    w.seconds(0.75);  // 1.5 s; from here the car, in the air, starts to level itself
    EXPECT_NEAR(carPitch(), -21, 0.01f) << "nose up by 1.5 s";
    EXPECT_NEAR(carYaw(), yaw, 0.5f) << "heading kept";
    EXPECT_LT(cam->height, 5) << "camera still on its way";

    w.seconds(1.55);  // 3.05 s
    EXPECT_FLOAT_EQ(cam->height, 5);
    EXPECT_FLOAT_EQ(cam->distance, 9);
    EXPECT_FLOAT_EQ(cam->pitchAngle, 39);
    EXPECT_FLOAT_EQ(gravity(), -7) << "still floating until 3.2 s";

    w.seconds(0.2);  // 3.25 s
    EXPECT_FLOAT_EQ(gravity(), -9.81f);
    EXPECT_LT(cam->height, 5) << "camera on its way back";

    w.seconds(3.1);  // 6.35 s
    EXPECT_FLOAT_EQ(cam->height, 2.5f) << "the car's own height";
    EXPECT_FLOAT_EQ(cam->distance, 7);
    EXPECT_FLOAT_EQ(cam->pitchAngle, 4);
}

TEST_F(StuntVolume, RestoreWithoutCameraStillRestoresGravity) {
    // The flag holds back only the camera's return. The way in still moves the camera to height 5,
    // and gravity is restored at 3.2 s as usual.
    volume->canSetCamera = false;
    rollAt(60);
    volume->StuntCameraSet();
    w.seconds(3.3);
    EXPECT_FLOAT_EQ(gravity(), -9.81f);
    EXPECT_FLOAT_EQ(cam->height, 5) << "the camera stays where the stunt put it";
}

TEST_F(StuntVolume, CarLeftMidStuntStillGetsGravityBack) {
    rollAt(60);
    volume->StuntCameraSet();
    w.seconds(0.5);
    // The car goes at 0.5 s, long before the restore. The volume carries the timer, so at 3.5 s
    // gravity must be back although the car no longer exists.
    w.engine().destroy(car->gameObject());
    w.seconds(3);
    EXPECT_FLOAT_EQ(gravity(), -9.81f);
}

TEST_F(StuntVolume, VolumeGoneMidStuntLeavesNoLoweredGravityBehind) {
    rollAt(60);
    volume->StuntCameraSet();
    w.seconds(0.5);
    ASSERT_FLOAT_EQ(gravity(), -7);
    // What a reload or the way home does to the scene's volumes; the physics world stays.
    w.engine().destroy(volume->gameObject());
    // One frame after the volume is destroyed is far short of 3.2 s, so the timed restore cannot
    // have done this. Without a reset on removal, gravity would stay at -7.
    w.frame();
    EXPECT_FLOAT_EQ(gravity(), -9.81f);
}

TEST_F(StuntVolume, EveryEnableResetsTheRequiredSpeed) {
    EXPECT_EQ(volume->carRequireSpeed, TriggerEvnetSender::RequiredSpeed) << "at creation";
    // The values lie above and below 50, and include zero, to show that enabling the volume
    // overwrites the field whatever it held.
    for (int sceneValue : {80, 30, 0}) {
        volume->carRequireSpeed = sceneValue;
        volume->gameObject().setActive(false);
        volume->gameObject().setActive(true);
        EXPECT_EQ(volume->carRequireSpeed, 50) << "scene value " << sceneValue;
    }
}

// A collected coin: hidden by the car, back 10 s of game time later.
class CoinVolume : public ::testing::Test {
protected:
    void SetUp() override {
        coin = &w.object("Coin").addComponent<TriggerEvnetSender>();
        coin->triggerType = TriggerType::Coin;
        // The delay starts on an object that is already inactive, so it has to keep counting while
        // the coin is hidden.
        coin->gameObject().setActive(false);
        coin->Active_Coin_AfterDelay();
    }
    bool shown() const { return coin->gameObject().activeSelf(); }

    testing_support::TestWorld w;
    TriggerEvnetSender* coin = nullptr;
};

TEST_F(CoinVolume, ComesBackAfterTenSeconds) {
    w.seconds(9.9);
    EXPECT_FALSE(shown());
    w.seconds(0.15);
    EXPECT_TRUE(shown());
}

TEST_F(CoinVolume, StoppedTimeHoldsTheDelay) {
    w.seconds(5);
    w.engine().time().setTimeScale(0);
    w.seconds(30);
    EXPECT_FALSE(shown());
    w.engine().time().setTimeScale(1);
    // The 30 s at time scale zero do not count: 5 + 4.9 gives 9.9 s of game time, still hidden,
    // and another 0.15 s passes the ten.
    w.seconds(4.9);
    EXPECT_FALSE(shown());
    w.seconds(0.15);
    EXPECT_TRUE(shown());
}

}  // namespace
