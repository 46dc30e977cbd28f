/*
 * Builds the 3D scenes that the physics tests share on top of one TestWorld. Helpers create an
 * object, place it and attach its components, and steps() then runs frames so that the engine
 * simulates what was set up. Since each frame is one 0.02 s step, 50 steps make a second, and
 * expected speeds and distances are worked out from that.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/ReportRecorder.h"
#include "tests/support/TestWorld.h"

namespace physics_test {

// A world stepped one fixed step (0.02 s) per frame, with helpers for the usual bodies.
class PhysicsScene : public ::testing::Test {
protected:
    PhysicsScene() { w.frameSeconds = 0.02; }

    engine::Physics3D& physics() { return engine::Physics3D::of(w.engine()); }

    // A static slab whose top face is at y = 0.
    engine::GameObject& ground(const std::string& name = "Ground") {
        engine::GameObject& g = w.object(name);
        // Half of the 1 m height below zero, so the two numbers must change together.
        g.transform().setPosition({0, -0.5f, 0});
        g.addComponent<engine::BoxCollider>().setSize({40, 1, 40});
        return g;
    }

    // With body false the object gets a collider but no Rigidbody, like the ground.
    engine::GameObject& box(const std::string& name, engine::Vec3 at, engine::Vec3 size = {1, 1, 1},
                            bool body = true) {
        engine::GameObject& o = w.object(name);
        o.transform().setPosition(at);
        if (body) o.addComponent<engine::Rigidbody>();
        o.addComponent<engine::BoxCollider>().setSize(size);
        return o;
    }

    engine::GameObject& trigger(const std::string& name, engine::Vec3 at, engine::Vec3 size) {
        engine::GameObject& o = w.object(name);
        o.transform().setPosition(at);
        auto& c = o.addComponent<engine::BoxCollider>();
        c.setSize(size);
        c.setTrigger(true);
        return o;
    }

    // Attach it before the steps whose reports matter, as earlier ones are not replayed.
    static ReportRecorder& record(engine::GameObject& o) {
        return o.addComponent<ReportRecorder>();
    }

    void steps(int n) { w.frames(n); }

    testing_support::TestWorld w;
};

}  // namespace physics_test
