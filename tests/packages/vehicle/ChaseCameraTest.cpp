/*
 * Checks the camera that follows a car: its place behind and above, its pitch, its retreat from
 * walls and its field of view. Each test puts a car on the shared ground, makes a camera, sets the
 * car as its target and compares the camera's transform after a frame with the values set on it.
 * Driving input is given directly to the car, so the camera is judged against real motion. The
 * last test needs no world, since the field of view is a function of speed alone.
 */
#include "packages/vehicle/ChaseCamera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/render/Camera.h"
#include "tests/packages/vehicle/CarWorld.h"

using namespace engine;
using vehicle::ChaseCamera;

namespace {

class ChaseCameraTest : public vehicle_test::CarWorld {
protected:
    // Puts both components on one object and keeps the Camera in cam, where the tests read the
    // field of view that the chase component sets.
    ChaseCamera& camera() {
        auto& o = w.object("CarCamera");
        cam = &o.addComponent<Camera>();
        return o.addComponent<ChaseCamera>();
    }

    // Behind the car along its heading, above it, pitched down.
    static void expectFollowing(const ChaseCamera& c, const vehicle::VehicleCar& car) {
        const Vec3 carPos = car.transform().position();
        Vec3 heading = car.transform().forward();
        // A car tips under throttle and braking; flattening its heading keeps that out of the
        // expected place of the camera.
        heading.y = 0;
        heading = heading.normalized();
        const Vec3 p = c.transform().position();
        const Vec3 offset = p - carPos;
        EXPECT_NEAR(offset.y, c.height, 1e-3);
        // The offset is split into parts along and across the heading: the full distance backwards
        // and nothing sideways.
        EXPECT_NEAR(dot(offset, heading), -c.distance, 1e-3);
        EXPECT_NEAR(dot(offset, cross(Vec3::up(), heading)), 0, 1e-3);
        const Vec3 f = c.transform().forward();
        // A view pitched down by an angle has minus its sine as height: 39 degrees gives about
        // -0.63.
        EXPECT_NEAR(f.y, -std::sin(c.pitchAngle * Deg2Rad), 1e-3);
        EXPECT_GT(dot(f, heading), 0);
        EXPECT_NEAR(dot(c.transform().right(), Vec3::up()), 0, 1e-3);  // no roll
    }

    Camera* cam = nullptr;
};

}  // namespace

TEST_F(ChaseCameraTest, FollowsAtTheDistanceHeightAndPitchSetEachFrame) {
    // Turned a quarter, so a camera that kept to the world's Z axis instead of the car's heading
    // would fail.
    auto& car = settled({0, 0.4f, 0}, {}, Quat::euler(0, 90, 0));
    ChaseCamera& c = camera();
    c.setTarget(&car);
    EXPECT_EQ(c.target(), &car);
    car.setDirectInput(1, 0, 0.3f, false, false);
    // A stunt volume moves all three every frame while the car drives on.
    for (int i = 0; i <= 180; ++i) {
        const float t = static_cast<float>(i) / 180;
        c.distance = lerpf(6.5f, 9, t);
        c.height = lerpf(2, 5, t);
        c.pitchAngle = lerpf(7, 39, t);
        w.frame();
        SCOPED_TRACE(i);
        expectFollowing(c, car);
        // Stops at the first bad frame, so one error is not reported for all that follow.
        if (HasFailure()) break;
    }
    EXPECT_GT(car.speed(), 20);
}

TEST_F(ChaseCameraTest, HeldModeLeavesTheTransformToItsAnimation) {
    auto& car = settled();
    ChaseCamera& c = camera();
    c.setTarget(&car);
    w.frame();
    c.cameraMode = vehicle::CameraMode::Held;
    // Far from the car, so any attempt to follow would change it.
    c.transform().setPosition({100, 50, 100});
    car.setDirectInput(1, 0, 0, false, false);
    w.seconds(1);
    EXPECT_EQ(c.transform().position(), (Vec3{100, 50, 100}));
    c.cameraMode = vehicle::CameraMode::Chase;
    w.frame();
    expectFollowing(c, car);
}

TEST_F(ChaseCameraTest, WithoutATargetItStaysPut) {
    ChaseCamera& c = camera();
    c.transform().setPosition({1, 2, 3});
    w.frames(3);
    EXPECT_EQ(c.transform().position(), (Vec3{1, 2, 3}));
    auto& car = spawn();
    c.setTarget(&car);
    // The target goes while the camera still refers to it; target has to read as null from then on
    // and the camera keeps its last place.
    w.engine().destroy(car.gameObject());
    w.frame();
    EXPECT_EQ(c.target(), nullptr);
    const Vec3 last = c.transform().position();
    w.frames(3);
    EXPECT_EQ(c.transform().position(), last);
}

// Backed against a wall, the wanted spot is inside it: the camera comes in front of the wall
// along the line from the car, and only obstacle layers count.
TEST_F(ChaseCameraTest, StaysInFrontOfAWallBehindTheCarAndEasesBackOut) {
    constexpr int WallLayer = 1, TrafficLayer = 13;
    auto& car = settled();
    ChaseCamera& c = camera();
    // Only the wall's layer is in the mask. The traffic box below has the same place and size, so
    // its layer is the only reason the camera ignores it.
    c.obstacleLayers = engine::layerBit(WallLayer);
    c.setTarget(&car);
    w.frame();
    expectFollowing(c, car);

    auto wallAt = [&](const char* name, int layer) -> GameObject& {
        GameObject& o = w.object(name);
        o.setLayer(layer);
        o.transform().setPosition({0, 5, -5});  // face at z = -4, between car and camera
        o.addComponent<BoxCollider>().setSize({20, 10, 2});
        return o;
    };
    GameObject& traffic = wallAt("Traffic", TrafficLayer);
    w.frames(2);
    expectFollowing(c, car);
    w.engine().destroy(traffic);

    GameObject& wall = wallAt("Wall", WallLayer);
    w.frames(2);
    const Vec3 in = c.transform().position();
    EXPECT_GT(in.z, -4 + 0.2f) << "in front of the wall";
    EXPECT_LT(in.z, -2) << "as far back as the wall allows";

    wall.setActive(false);
    w.frame();
    const float back = c.transform().position().z;
    EXPECT_LT(back, in.z) << "moving out";
    // One frame after the wall has gone the camera is on its way out but still more than half a
    // metre short; two seconds complete the move.
    EXPECT_GT(back, -c.distance + 0.5f) << "not at once";
    w.seconds(2);
    expectFollowing(c, car);
}

TEST_F(ChaseCameraTest, FieldOfViewWidensWithSpeed) {
    auto& car = settled();
    ChaseCamera& c = camera();
    c.setTarget(&car);
    w.frame();
    EXPECT_NEAR(cam->fieldOfView(), c.minFov, 0.1f);
    car.setDirectInput(1, 0, 0, false, false);
    float last = cam->fieldOfView();
    for (int s = 0; s < 12; ++s) {
        w.seconds(0.5);
        // Holds only while the car keeps gaining speed and stays below the speed of the widest
        // view.
        EXPECT_GT(cam->fieldOfView(), last);
        EXPECT_LE(cam->fieldOfView(), c.maxFov);
        EXPECT_FLOAT_EQ(cam->fieldOfView(), c.fovForSpeed(car.speed()));
        last = cam->fieldOfView();
    }
    // A spring jump raises the minimum above the maximum: the view holds at it.
    c.minFov = 90;
    w.frame();
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 90);
}

TEST(ChaseCamera, FieldOfViewAtSpeed) {
    ChaseCamera c;  // 55..70 over 0..160 km/h
    struct Case {
        float kmh, fov;
    };
    // 80 is half of 160 and adds half of the 15 degrees: 62.5. Reversing counts by its size, and
    // NaN is treated as standing still.
    for (const Case k : {Case{0, 55}, Case{80, 62.5f}, Case{160, 70}, Case{400, 70},
                         Case{-80, 62.5f}, Case{std::nanf(""), 55}}) {
        SCOPED_TRACE(k.kmh);
        EXPECT_FLOAT_EQ(c.fovForSpeed(k.kmh), k.fov);
    }
    // A range of zero cannot be divided by, so any speed above it gives the widest view.
    c.fovSpeed = 0;
    EXPECT_FLOAT_EQ(c.fovForSpeed(1), 70);
}
