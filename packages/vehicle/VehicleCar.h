#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Rigidbody;
}

namespace vehicle {

class TouchInputs;

// How one car template drives.
struct Handling {
    float mass = 1350;            // kg
    float maxEngineTorque = 450;  // N·m at the peak-torque engine speed
    float maxSpeed = 220;         // km/h
    float grip = 1.0f;            // tyre friction factor
    float brakeTorque = 3000;     // N·m per wheel
    float maxSteerAngle = 35;     // degrees
    float wheelRadius = 0.36f;
    float suspensionRest = 0.25f;
    // Wheel contact points relative to the car's origin: half track width, axle offsets, and the
    // height of the wheel hubs with the suspension at rest.
    float halfTrack = 0.8f;
    float frontAxle = 1.3f;
    float rearAxle = -1.25f;
    float axleHeight = 0.1f;
    int gears = 5;
    // Centre of mass above the car's origin, between the axles; kept low so that ordinary
    // turns do not roll the car over.
    float centerOfMassHeight = 0.1f;
};

struct FuelTank {
    float capacity = 60;        // litres
    float fuel = 60;            // litres
    float consumption = 0.05f;  // litres per second at full throttle
};

// The drivable car: a raycast vehicle on the car's Rigidbody. Inputs come from the touch-input
// collector while on-screen controls are on, else from the keyboard, and only while the player
// has control. It uses the Rigidbody on its object (adding one when there is none) and gives a
// body without solid colliders a box around its wheels.
class VehicleCar : public engine::Component {
public:
    Handling handling;
    FuelTank fuelTank;
    // Player-control flag: while off no input acts (the car rolls and brakes on its own).
    bool canControl = true;
    // While off there is no drive force.
    bool engineRunning = true;
    // 0..1, drained while the nitro input is on, slowly refilled otherwise.
    float nitroReserve = 1.0f;
    // Engine speed of peak torque: 6000 for normal driving; a boost raises it (20000).
    float peakTorqueRpm = 6000;

    VehicleCar();
    ~VehicleCar() override;

    // km/h, never negative (reversing too).
    float speed() const;
    // 0 neutral, -1 reverse, 1.. forward gears.
    int currentGear() const;
    // At least one wheel touches the ground.
    bool isGrounded() const;
    int groundedWheels() const;
    float engineRpm() const;
    // km/h the engine can reach at the current peak-torque engine speed.
    float topSpeed() const;
    engine::Rigidbody* rigidbody() const;
    // kmh, gear, rpm, fuel (litres), nitro (0..1), grounded (wheels on the ground).
    void publishReadings(engine::Readings& readings) const override;

    // Inputs as the car last applied them (0..1; steer -1..1).
    float throttleInput() const;
    float brakeInput() const;
    float steerInput() const;
    // Nitro asked for and some left in the reserve: the car pushes harder.
    bool nitroOn() const;

    // Direct input, used by tests and by AI; overrides the collector and keyboard while set.
    void setDirectInput(float throttle, float brake, float steer, bool handbrake, bool nitro);
    void clearDirectInput();

    void awake() override;
    void onDisable() override;
    void onDestroy() override;
    void fixedUpdate() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vehicle
