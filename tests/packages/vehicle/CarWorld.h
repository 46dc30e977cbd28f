/*
 * Gives vehicle tests a physics world with solid ground and a way to put cars on it. A test takes
 * a car from spawn to start it at the given pose, or from settled to start with it resting on its
 * wheels, and then steps the world through w.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/vehicle/VehicleCar.h"
#include "tests/support/TestWorld.h"

namespace vehicle_test {

// A flat ground far larger than any run, and cars placed on it.
class CarWorld : public ::testing::Test {
protected:
    CarWorld() {
        auto& ground = w.object("Ground");
        // The box is 1 m thick, so lowering it by half puts the surface at y = 0.
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<engine::BoxCollider>().setSize({4000, 1, 4000});
    }

    vehicle::VehicleCar& spawn(engine::Vec3 at = {0, 0.25f, 0}, vehicle::Handling h = {},
                               engine::Quat rotation = {}) {
        auto& o = w.object("Car");
        o.transform().setPositionAndRotation(at, rotation);
        o.addComponent<engine::Rigidbody>();
        auto& box = o.addComponent<engine::BoxCollider>();
        box.setSize({1.8f, 1.0f, 4.2f});
        // The body spans 0.1 to 1.1 above the car's origin, leaving room beneath it for the
        // wheels.
        box.setCenter({0, 0.6f, 0});
        auto& car = o.addComponent<vehicle::VehicleCar>();
        car.handling = h;
        return car;
    }

    // Spawns and lets the car settle on its wheels.
    vehicle::VehicleCar& settled(engine::Vec3 at = {0, 0.25f, 0}, vehicle::Handling h = {},
                                 engine::Quat rotation = {}) {
        vehicle::VehicleCar& car = spawn(at, h, rotation);
        // This moves the world's time on for everything already in it, not just for the new car.
        w.seconds(1.5);
        return car;
    }

    testing_support::TestWorld w;
};

}  // namespace vehicle_test
