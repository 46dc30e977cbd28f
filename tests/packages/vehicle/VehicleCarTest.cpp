/*
 * Drives VehicleCar through the running physics and checks its behaviour within bounds rather than
 * against exact curves. A test places one or more cars, feeds them through direct input, the
 * keyboard or on-screen controls, steps the world by frames or seconds, and then reads speed in
 * km/h, gear, wheel contact, fuel or nitro. Cars that are compared run side by side in the same
 * world, so they get the same steps. Where cases follow one another with a new car each, the car
 * starts at its own x and is switched off before the next case.
 */
#include "packages/vehicle/VehicleCar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/vehicle/TouchInputs.h"
#include "packages/vehicle/VehicleSettings.h"
#include "tests/packages/vehicle/CarWorld.h"

using namespace engine;
using vehicle::VehicleCar;

namespace {

// Hides the base class of the same name and adds two measures that speed() and the wheel count
// cannot give: the direction of travel and the tilt.
class CarWorld : public vehicle_test::CarWorld {
protected:
    // Projects the velocity on the car's nose and turns m/s into km/h, so 10 m/s forward gives 36.
    // Unlike speed(), the result is negative in reverse.
    static float forwardSpeed(const VehicleCar& car) {
        return dot(car.rigidbody()->velocity(), car.transform().forward()) * 3.6f;
    }
    // Cosine of the tilt from vertical: 1 when level, 0 on its side, -1 on its roof. A bound of
    // 0.99 allows about 8 degrees.
    static float uprightness(const VehicleCar& car) {
        return dot(car.transform().up(), Vec3::up());
    }
};

}  // namespace

TEST_F(CarWorld, StandsOnItsWheelsInNeutral) {
    VehicleCar& car = settled();
    EXPECT_EQ(car.groundedWheels(), 4);
    EXPECT_TRUE(car.isGrounded());
    EXPECT_EQ(car.currentGear(), 0);
    EXPECT_LT(car.speed(), 0.5f);
    EXPECT_GT(uprightness(car), 0.999f);
    EXPECT_FLOAT_EQ(car.rigidbody()->mass(), car.handling.mass);
}

TEST_F(CarWorld, AcceleratesUnderThrottleThroughTheGears) {
    VehicleCar& car = settled();
    car.setDirectInput(1, 0, 0, false, false);
    std::vector<int> gears;
    float last = 0;
    // Eight seconds in half-second steps. Each step must end faster than the one before, so a gear
    // change may not cost more speed than the step gains.
    for (int s = 0; s < 16; ++s) {
        w.seconds(0.5);
        SCOPED_TRACE(s);
        EXPECT_GT(car.speed(), last);  // the whole run is under power
        last = car.speed();
        Vec3 v = car.rigidbody()->velocity();
        v.y = 0;  // flat ground
        EXPECT_NEAR(car.speed(), v.length() * 3.6f, 0.05f);
        EXPECT_EQ(car.groundedWheels(), 4);
        gears.push_back(car.currentGear());
    }
    // A sorted list means no downshift during the run: 1, 1, 2, 3 passes, 1, 2, 1 does not.
    EXPECT_TRUE(std::is_sorted(gears.begin(), gears.end()));
    EXPECT_EQ(gears.front(), 1);
    EXPECT_GE(gears.back(), 3);
    EXPECT_GT(car.speed(), 100);
    EXPECT_GT(car.engineRpm(), 0);
    // Straight ahead, level.
    EXPECT_GT(car.transform().position().z, 100);
    EXPECT_NEAR(car.transform().position().x, 0, 0.5f);
    EXPECT_GT(uprightness(car), 0.99f);
}

TEST_F(CarWorld, TopSpeedFollowsTheTemplate) {
    vehicle::Handling slow;
    // The lower limit below shows that the car gets near these 90 km/h, the upper one that it does
    // not run past them. The last gear must be reached within that range.
    slow.maxSpeed = 90;
    VehicleCar& car = settled({}, slow);
    car.setDirectInput(1, 0, 0, false, false);
    w.seconds(25);
    EXPECT_GT(car.speed(), 75);
    EXPECT_LE(car.speed(), 90.5f);
    EXPECT_EQ(car.currentGear(), slow.gears);
}

TEST_F(CarWorld, BrakesToAStopThenReversesWithAPositiveSpeed) {
    VehicleCar& car = settled();
    car.setDirectInput(1, 0, 0, false, false);
    w.seconds(3);
    const float cruising = car.speed();
    // The brake input has two jobs: it slows a car that rolls forward, and once the car has
    // stopped it engages reverse. The checks after one second and after four more catch the two
    // phases apart.
    car.setDirectInput(0, 1, 0, false, false);
    w.seconds(1);
    EXPECT_LT(car.speed(), cruising - 20);  // braking, not yet reversing
    EXPECT_GT(forwardSpeed(car), 0);
    w.seconds(4);
    EXPECT_EQ(car.currentGear(), -1);
    EXPECT_LT(forwardSpeed(car), -10);
    EXPECT_GT(car.speed(), 10);  // the reading has no sign
    // Let go: it rolls to a stop and stands in neutral.
    car.clearDirectInput();
    car.setDirectInput(0, 0, 0, false, false);
    w.seconds(15);
    EXPECT_LT(car.speed(), 1);
    EXPECT_EQ(car.currentGear(), 0);
}

TEST_F(CarWorld, ThrottleAtAStandstillEngagesFirstAndBrakeEngagesReverse) {
    VehicleCar& car = settled();
    car.setDirectInput(1, 0, 0, false, false);
    w.frame();
    w.frame();
    EXPECT_EQ(car.currentGear(), 1);
    car.setDirectInput(0, 0, 0, false, false);
    // The car has to roll out to neutral first, because the brake would only slow it while it
    // still moves forward.
    w.seconds(3);
    EXPECT_EQ(car.currentGear(), 0);
    car.setDirectInput(0, 1, 0, false, false);
    w.frame();
    w.frame();
    EXPECT_EQ(car.currentGear(), -1);
}

TEST_F(CarWorld, StaysOnItsWheelsInFullLockTurns) {
    struct Case {
        float speedKmh;
        float steer;
    };
    for (const Case c : {Case{40, 1}, Case{90, -1}, Case{140, 1}}) {
        SCOPED_TRACE(c.speedKmh);
        // The cases start at x = 80, 180 and 280, well apart.
        VehicleCar& car = settled({c.speedKmh * 2, 0.25f, 0});
        car.setDirectInput(1, 0, 0, false, false);
        while (car.speed() < c.speedKmh) w.frame();
        // Taken after the straight run-up, so the turn is measured from the moment the steering
        // starts.
        const float heading = car.transform().eulerAngles().y;
        car.setDirectInput(0.6f, 0, c.steer, false, false);
        // The worst values over all 240 frames are kept, so a short tip or hop counts even if the
        // car has recovered by the end.
        float worstUpright = 1;
        int fewestWheels = 4;
        for (int i = 0; i < 240; ++i) {
            w.frame();
            worstUpright = std::min(worstUpright, uprightness(car));
            fewestWheels = std::min(fewestWheels, car.groundedWheels());
        }
        EXPECT_GT(worstUpright, std::cos(10 * Deg2Rad));
        EXPECT_GE(fewestWheels, 3);
        // Turned the way it was steered: positive steer is to the right (yaw grows).
        const float turned = wrap180(car.transform().eulerAngles().y - heading);
        // Multiplying by the steer sign lets one check serve both directions: a yaw change of -60
        // with steer -1 gives 60.
        EXPECT_GT(turned * c.steer, 45);
        car.gameObject().setActive(false);
    }
}

TEST_F(CarWorld, HandbrakeSlidesTheCarDownWithoutTippingIt) {
    VehicleCar& car = settled();
    car.setDirectInput(1, 0, 0, false, false);
    while (car.speed() < 80) w.frame();
    // Half steer together with the handbrake, at 80 km/h and off the throttle, is what could tip
    // the car. It must lose more than 25 km/h within the 120 frames.
    car.setDirectInput(0, 0, 0.5f, true, false);
    float worstUpright = 1;
    for (int i = 0; i < 120; ++i) {
        w.frame();
        worstUpright = std::min(worstUpright, uprightness(car));
    }
    EXPECT_LT(car.speed(), 55);
    EXPECT_GT(worstUpright, std::cos(10 * Deg2Rad));
    w.seconds(4);
    EXPECT_LT(car.speed(), 1);
}

TEST_F(CarWorld, FliesOffARampAndLandsOnItsWheels) {
    auto& ramp = w.object("Ramp");
    // The car drives along +z near x = 0, so the wedge lies straight in its path.
    ramp.transform().setPosition({0, 0, 60});
    ramp.addComponent<ConvexCollider>().setWedge(12, 6, 3);
    VehicleCar& car = settled();
    car.setDirectInput(1, 0, 0, false, false);
    int airborneFrames = 0;
    float highest = 0;
    bool landed = false;
    // Gives up after 600 frames; the assertion below then reports that the car did not land.
    for (int i = 0; i < 600 && !landed; ++i) {
        w.frame();
        if (!car.isGrounded()) ++airborneFrames;
        highest = std::max(highest, car.transform().position().y);
        // All three conditions are needed. Four wheels on the ground also holds before the jump,
        // and the z limit keeps a short hop near the foot of the ramp from counting as the
        // landing.
        landed =
            airborneFrames > 0 && car.transform().position().z > 75 && car.groundedWheels() == 4;
    }
    ASSERT_TRUE(landed);
    EXPECT_GT(airborneFrames, 30);  // half a second in the air
    EXPECT_GT(highest, 3.5f);
    w.seconds(1);
    EXPECT_EQ(car.groundedWheels(), 4);
    EXPECT_GT(uprightness(car), 0.99f);
    EXPECT_GT(forwardSpeed(car), 50);
}

TEST_F(CarWorld, NoDriveForceWithoutFuelOrEngine) {
    struct Case {
        const char* name;
        bool engineRunning;
        float fuel;
    };
    // In the last case the fuel is NaN, which compares false with everything, so a plain "fuel <=
    // 0" test would not treat it as empty.
    const Case cases[] = {{"engine off", false, 60},
                          {"empty tank", true, 0},
                          {"stored garbage", true, std::nanf("")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The index of the case comes from pointer arithmetic, giving x = 0, 10 and 20. It works
        // only because c is a reference into the array; a copy would have an unrelated address.
        VehicleCar& car = settled({static_cast<float>(&c - cases) * 10, 0.25f, 0});
        car.engineRunning = c.engineRunning;
        car.fuelTank.fuel = c.fuel;
        // Nitro is asked for as well, so it must not push a car without fuel or engine either.
        car.setDirectInput(1, 0, 0, false, true);
        w.seconds(2);
        EXPECT_LT(car.speed(), 0.5f);
        EXPECT_FLOAT_EQ(car.engineRpm(), 0);
        // A running engine leaves the tank at exactly 0, also when it held NaN. With the engine
        // off the 60 must stay untouched.
        if (c.engineRunning)
            EXPECT_EQ(car.fuelTank.fuel, 0);
        else
            EXPECT_EQ(car.fuelTank.fuel, c.fuel);  // a stopped engine burns nothing
        car.gameObject().setActive(false);
    }
}

TEST_F(CarWorld, BurnsFuelUnderThrottleAndStopsPullingWhenTheTankRunsDry) {
    VehicleCar& car = settled();
    car.fuelTank.fuel = 0.05f;
    car.fuelTank.consumption = 0.05f;  // one second of full throttle
    car.setDirectInput(0, 0, 0, false, false);
    w.seconds(1);
    EXPECT_FLOAT_EQ(car.fuelTank.fuel, 0.05f);  // idling without throttle burns nothing

    car.setDirectInput(1, 0, 0, false, false);
    // Half a second at 0.05 per second burns 0.025, half the tank. The next 0.7 seconds pass the
    // one-second mark, so the tank must stop at 0 and not go below it.
    w.seconds(0.5);
    EXPECT_NEAR(car.fuelTank.fuel, 0.025f, 0.002f);
    w.seconds(0.7);
    EXPECT_EQ(car.fuelTank.fuel, 0);
    const float atEmpty = car.speed();
    EXPECT_GT(atEmpty, 20);
    w.seconds(2);
    EXPECT_LT(car.speed(), atEmpty);  // still on the throttle, but rolling out
}

TEST_F(CarWorld, ControlFlagOffIgnoresEveryInput) {
    VehicleCar& car = settled();
    car.canControl = false;
    car.setDirectInput(1, 0, 1, false, true);
    // Throttle comes in both ways, by direct input and by key, and the flag must block both.
    w.engine().input().setKey("w", true);
    w.seconds(2);
    EXPECT_LT(car.speed(), 0.5f);
    EXPECT_EQ(car.throttleInput(), 0);
    EXPECT_EQ(car.steerInput(), 0);
    EXPECT_FALSE(car.nitroOn());
    // The nitro request is dropped too, so the reserve stays full.
    EXPECT_FLOAT_EQ(car.nitroReserve, 1);

    // Neither the direct input nor the key was released, so giving control back is enough to set
    // the car moving.
    car.canControl = true;
    w.seconds(1);
    EXPECT_GT(car.speed(), 10);
}

TEST_F(CarWorld, KeyboardDrivesWhileOnScreenControlsAreOff) {
    struct Case {
        const char* key;
        float throttle, brake, steer;
        bool nitro;
    };
    const Case cases[] = {
        {"up", 1, 0, 0, false},    {"w", 1, 0, 0, false},     {"down", 0, 1, 0, false},
        {"s", 0, 1, 0, false},     {"left", 0, 0, -1, false}, {"a", 0, 0, -1, false},
        {"right", 0, 0, 1, false}, {"d", 0, 0, 1, false},     {"left shift", 0, 0, 0, true},
    };
    VehicleCar& car = settled();
    Input& in = w.engine().input();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        in.setKey(c.key, true);
        // Two frames let the key reach the car's inputs. The values are compared exactly, so a key
        // gives its full value at once, without a ramp.
        w.frame();
        w.frame();
        EXPECT_EQ(car.throttleInput(), c.throttle);
        EXPECT_EQ(car.brakeInput(), c.brake);
        EXPECT_EQ(car.steerInput(), c.steer);
        EXPECT_EQ(car.nitroOn(), c.nitro);
        // Without the release this key would still act in the next case, for example throttle from
        // "w" while "down" expects 0.
        in.setKey(c.key, false);
    }
}

namespace {

// Counts as active for as long as it is registered, with a value fixed by the test.
struct Pedal : vehicle::TouchControl {
    Pedal(vehicle::TouchControlKind k, float v) : kind(k), value(v) {}
    vehicle::TouchControlKind controlKind() const override { return kind; }
    float controlValue() const override { return value; }
    bool controlActive() const override { return true; }
    vehicle::TouchControlKind kind;
    float value;
};

}  // namespace

TEST_F(CarWorld, OnScreenControlsReplaceTheKeyboardWhileOn) {
    VehicleCar& car = settled();
    auto& touch = vehicle::TouchInputs::of(w.engine());
    Pedal gas(vehicle::TouchControlKind::Throttle, 0.5f);
    Pedal left(vehicle::TouchControlKind::SteerLeft, 1);
    touch.registerControl(gas);
    touch.registerControl(left);
    // The key stays down to the end, so the brake input alone tells whether the keyboard is read:
    // 0 with the controls on, 1 with them off.
    w.engine().input().setKey("s", true);

    vehicle::VehicleSettings::of(w.engine()).mobileControllerEnabled = true;
    w.frame();
    w.frame();
    EXPECT_EQ(car.throttleInput(), 0.5f);
    EXPECT_EQ(car.brakeInput(), 0);
    // A full SteerLeft of 1 arrives as a steer of -1, since left is the negative side.
    EXPECT_EQ(car.steerInput(), -1);

    // Off (the desktop): the keyboard acts, and the on-screen controls still do under the mouse.
    vehicle::VehicleSettings::of(w.engine()).mobileControllerEnabled = false;
    w.frame();
    w.frame();
    EXPECT_EQ(car.throttleInput(), 0.5f);
    EXPECT_EQ(car.brakeInput(), 1);
    EXPECT_EQ(car.steerInput(), -1);
    // The fixture's world outlives these two locals, so they must be taken out before the test
    // returns.
    touch.unregisterControl(gas);
    touch.unregisterControl(left);
}

TEST_F(CarWorld, NitroDrainsWhileOnPushesHarderAndRefillsWhenOff) {
    VehicleCar& boosted = settled({-4, 0.25f, 0});
    VehicleCar& plain = settled({4, 0.25f, 0});
    boosted.setDirectInput(1, 0, 0, false, true);
    plain.setDirectInput(1, 0, 0, false, false);
    w.seconds(1);
    EXPECT_TRUE(boosted.nitroOn());
    // A quarter of the reserve goes each second, so a full one lasts four seconds. The checks that
    // follow fall at three and at five seconds of nitro, the last with the reserve gone.
    EXPECT_NEAR(boosted.nitroReserve, 0.75f, 0.02f);
    EXPECT_FLOAT_EQ(plain.nitroReserve, 1);
    w.seconds(2);
    EXPECT_GT(boosted.speed(), plain.speed() + 10);

    // Burnt out: the button stays down but nothing is left.
    w.seconds(2);
    EXPECT_EQ(boosted.nitroReserve, 0);
    EXPECT_FALSE(boosted.nitroOn());

    boosted.setDirectInput(1, 0, 0, false, false);
    w.seconds(5);
    // Refilling is slower, about 0.04 per second: 0.2 after five seconds and full after 25. The 30
    // seconds that follow are more than enough, so the reserve must stop at 1.
    EXPECT_NEAR(boosted.nitroReserve, 0.2f, 0.02f);
    w.seconds(30);
    EXPECT_FLOAT_EQ(boosted.nitroReserve, 1);
}

TEST_F(CarWorld, ANitroHeldByAScriptBurnsEvenWithoutPlayerControl) {
    // A boost waits for the reserve to run low; it must not wait forever.
    VehicleCar& car = settled();
    car.canControl = false;
    // This is the value a script holds in TouchInputs, not direct input, and it drains the reserve
    // although canControl is off.
    vehicle::TouchInputs::of(w.engine()).setNitro(1);
    // At a quarter per second, four seconds use up a full reserve; the bound of 0.08 leaves about
    // a third of a second of slack.
    w.seconds(4);
    EXPECT_LT(car.nitroReserve, 0.08f);
    EXPECT_LT(car.speed(), 0.5f);  // without control it does not push
    vehicle::TouchInputs::of(w.engine()).setNitro(0);
    w.seconds(1);
    // One second of refilling gives about 0.04, so the release has to take effect promptly.
    EXPECT_GT(car.nitroReserve, 0.02f);
}

TEST_F(CarWorld, AHigherPeakTorqueEngineSpeedAcceleratesHarder) {
    VehicleCar& normal = settled({-4, 0.25f, 0});
    VehicleCar& boosted = settled({4, 0.25f, 0});
    // Changed on the car after it was set up, not through its Handling, so the car must take the
    // new value into account from then on.
    boosted.peakTorqueRpm = 20000;
    EXPECT_GT(boosted.topSpeed(), 1.5f * normal.topSpeed());
    normal.setDirectInput(1, 0, 0, false, false);
    boosted.setDirectInput(1, 0, 0, false, false);
    // The lead must hold after every second, not just at the end.
    for (int s = 1; s <= 6; ++s) {
        w.seconds(1);
        SCOPED_TRACE(s);
        EXPECT_GT(boosted.speed(), normal.speed() * 1.2f);
    }
}

TEST_F(CarWorld, MassAndPowerOfTheTemplateSetTheAcceleration) {
    vehicle::Handling heavy;
    // Each variant changes a single field of the default Handling, so a difference to the plain
    // car comes from that field alone.
    heavy.mass = 2700;
    vehicle::Handling strong;
    strong.maxEngineTorque = 700;
    VehicleCar& plain = settled({-10, 0.25f, 0});
    VehicleCar& h = settled({0, 0.25f, 0}, heavy);
    VehicleCar& s = settled({10, 0.25f, 0}, strong);
    EXPECT_FLOAT_EQ(h.rigidbody()->mass(), 2700);
    for (VehicleCar* c : {&plain, &h, &s}) c->setDirectInput(1, 0, 0, false, false);
    w.seconds(3);
    EXPECT_LT(h.speed(), plain.speed() - 10);
    EXPECT_GT(s.speed(), plain.speed() + 10);
}

TEST_F(CarWorld, LessGripTurnsWider) {
    vehicle::Handling slippery;
    slippery.grip = 0.4f;
    VehicleCar& plain = settled({-20, 0.25f, 0});
    VehicleCar& g = settled({20, 0.25f, 0}, slippery);
    for (VehicleCar* c : {&plain, &g}) c->setDirectInput(0.5f, 0, 0, false, false);
    while (plain.speed() < 70 || g.speed() < 70) {
        w.frame();
        for (VehicleCar* c : {&plain, &g})
            if (c->speed() >= 70) c->setDirectInput(0, 0, 0, false, false);
    }
    // Both cars have come off the throttle at 70 km/h by now, so the steering starts from similar
    // speeds and grip decides the turn.
    for (VehicleCar* c : {&plain, &g}) c->setDirectInput(0, 0, 1, false, false);
    w.seconds(1.5);
    // Both have driven straight so far, so the yaw itself is the turn. If the slippery car turns
    // 40 degrees, the plain one must turn more than 52.
    const float plainTurn = wrap180(plain.transform().eulerAngles().y);
    const float slipperyTurn = wrap180(g.transform().eulerAngles().y);
    EXPECT_GT(plainTurn, slipperyTurn * 1.3f);
    EXPECT_GT(slipperyTurn, 5);
}

TEST_F(CarWorld, HidingAndShowingTheCarKeepsItDrivable) {
    // The reset button hides the car, moves it and shows it again.
    VehicleCar& car = settled();
    car.setDirectInput(1, 0, 0, false, false);
    w.seconds(2);
    car.gameObject().setActive(false);
    w.seconds(0.5);
    // Yaw 90 points the car along +x, and from a height of 1.2 it has to drop back onto its
    // wheels. The throttle given before hiding is not set again and must still act.
    car.transform().setPositionAndRotation({30, 1.2f, 30}, Quat::euler(0, 90, 0));
    car.gameObject().setActive(true);
    w.seconds(1);
    EXPECT_EQ(car.groundedWheels(), 4);
    w.seconds(2);
    EXPECT_GT(car.transform().position().x, 40);  // driving along its new heading
    EXPECT_GT(car.speed(), 20);

    // The world keeps stepping after the car is gone, so anything still using the destroyed car
    // would run here.
    w.engine().destroy(car.gameObject());
    w.seconds(0.5);
}

TEST_F(CarWorld, AddsABodyAndShapeWhenTheObjectHasNone) {
    auto& o = w.object("Bare");
    o.transform().setPosition({0, 0.5f, 0});
    auto& car = o.addComponent<VehicleCar>();
    // The body must be there as soon as the component is added, before a frame has run. The box
    // shape is looked for only after a second of simulation.
    ASSERT_NE(car.rigidbody(), nullptr);
    EXPECT_NE(o.getComponent<Rigidbody>(), nullptr);
    w.seconds(1);
    EXPECT_NE(o.getComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(car.groundedWheels(), 4);
}
