/*
 * Checks how a Rigidbody moves and how it stays in step with its object's Transform and colliders.
 * Each test builds a small scene, runs a number of 0.02 s steps and compares positions and
 * velocities with values worked out by hand. Force modes and the ways of rousing a sleeping body
 * are tables of cases run through a single parameterised test each. The later tests hide, show,
 * alter and destroy objects, to check what the body keeps while it is out of the world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace {

using engine::ForceMode;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::Vec3;
using physics_test::PhysicsScene;

class RigidbodyTest : public PhysicsScene {
protected:
    // A 1 m box with gravity off, away from everything.
    Rigidbody& floating(float mass = 1) {
        // The dereference relies on box() adding a Rigidbody by default.
        auto& rb = *box("Body", {0, 10, 0}).getComponent<Rigidbody>();
        rb.setMass(mass);
        rb.setUseGravity(false);
        return rb;
    }
};

// The 2.5 m drop takes about 0.71 s, or 36 steps, which leaves over 100 of the 150 for settling. A
// 1 m box at rest has its centre at 0.5.
TEST_F(RigidbodyTest, BoxFallsOntoStaticGroundAndRests) {
    ground();
    auto& b = box("Box", {0, 3, 0});
    steps(150);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(b.getComponent<Rigidbody>()->velocity().length(), 0.05f);
    EXPECT_NEAR(b.transform().position().x, 0.0f, 1e-3f);
}

TEST_F(RigidbodyTest, FreeFallFollowsGravity) {
    auto& rb = *box("Box", {0, 100, 0}).getComponent<Rigidbody>();
    steps(50);  // one second
    // Fifty steps each add -9.81 * 0.02, which makes -9.81 in all.
    EXPECT_NEAR(rb.velocity().y, -9.81f, 1e-3f);
    // Semi-implicit Euler lands a little below the exact 4.905 m.
    EXPECT_NEAR(rb.transform().position().y, 100 - 5.0f, 0.01f);
}

TEST_F(RigidbodyTest, GravitySetBetweenStepsActsFromTheNextStep) {
    auto& rb = *box("Box", {0, 100, 0}).getComponent<Rigidbody>();
    steps(10);
    const float before = rb.velocity().y;
    physics().setGravity({0, -7, 0});
    steps(1);
    // Only the change over one step is compared, -0.14, because the ten steps before it ran under
    // the default gravity.
    EXPECT_NEAR(rb.velocity().y - before, -7 * 0.02f, 1e-4f);
    physics().setGravity({2, 0, 0});
    steps(1);
    EXPECT_NEAR(rb.velocity().x, 2 * 0.02f, 1e-4f);
}

// A sleeping body is not integrated, so without a wake-up the new gravity would leave it on the
// ground.
TEST_F(RigidbodyTest, GravityChangeWakesBodiesAtRest) {
    ground();
    auto& rb = *box("Box", {0, 0.5f, 0}).getComponent<Rigidbody>();
    steps(200);  // long enough to fall asleep
    ASSERT_TRUE(rb.isSleeping());
    physics().setGravity({0, 9.81f, 0});
    steps(25);
    // Rising for 25 steps covers 9.81 * 0.0004 * 325, about 1.28 m, which brings the centre from
    // 0.5 to about 1.78.
    EXPECT_GT(rb.transform().position().y, 1.5f);
}

TEST_F(RigidbodyTest, UseGravityOffFloats) {
    auto& rb = *box("Box", {0, 10, 0}).getComponent<Rigidbody>();
    rb.setUseGravity(false);
    steps(20);
    EXPECT_FLOAT_EQ(rb.transform().position().y, 10.0f);
}

// One row per mode. The two velocities tell modes that act during the call from those that wait
// for the step.
struct ForceCase {
    const char* name;
    ForceMode mode;
    float mass;
    Vec3 arg;
    Vec3 velocityAtOnce;      // read right after the call
    Vec3 velocityAfterAStep;  // after one fixed step of 0.02 s
};

class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

// Reading the velocity both before and after the step matters: a force applied too early, or an
// impulse applied twice, would still look right in one of the two.
TEST_P(ForceModeTest, ChangesVelocityAsItsModeSays) {
    const ForceCase& c = GetParam();
    Rigidbody& rb = floating(c.mass);
    steps(1);  // the body is in the world
    rb.addForce(c.arg, c.mode);
    const Vec3 now = rb.velocity();
    EXPECT_NEAR(now.x, c.velocityAtOnce.x, 1e-4f);
    steps(1);
    const Vec3 later = rb.velocity();
    EXPECT_NEAR(later.x, c.velocityAfterAStep.x, 1e-4f);
    // Shows that gravity is really off, so the step added nothing but the force.
    EXPECT_NEAR(later.y, 0, 1e-6f);
}

// The mass of 4 separates the modes: an impulse of 10 gives 2.5 while a velocity change of 10
// stays 10, and a force of 100 gives 100 / 4 * 0.02 = 0.5 while an acceleration of 100 gives 2.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(
        // An impulse is an instant change of momentum: v += J / m.
        ForceCase{"Impulse", ForceMode::Impulse, 4, {10, 0, 0}, {2.5f, 0, 0}, {2.5f, 0, 0}},
        ForceCase{
            "VelocityChange", ForceMode::VelocityChange, 4, {10, 0, 0}, {10, 0, 0}, {10, 0, 0}},
        // A force acts over the step: v += F / m * dt, and only once.
        ForceCase{"Force", ForceMode::Force, 4, {100, 0, 0}, {0, 0, 0}, {0.5f, 0, 0}},
        ForceCase{
            "Acceleration", ForceMode::Acceleration, 4, {100, 0, 0}, {0, 0, 0}, {2.0f, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, ForceIsSpentInOneStep) {
    Rigidbody& rb = floating(2);
    steps(1);
    rb.addForce({10, 0, 0});
    steps(3);
    // One step's worth is 0.1. Had the force stayed on for all three steps, the speed would be
    // 0.3.
    EXPECT_NEAR(rb.velocity().x, 10.0f / 2 * 0.02f, 1e-5f);
}

// The body is set up between beginConstruction and endConstruction, so the impulse arrives early
// and has to be held. With a mass of 2, an impulse of 8 gives 4, which must be readable before any
// step and must not be applied again by the steps that follow.
TEST_F(RigidbodyTest, ImpulseBeforeTheBodyIsBuiltIsKept) {
    auto& o = w.object("Late");
    w.engine().beginConstruction();
    auto& rb = o.addComponent<Rigidbody>();
    o.addComponent<engine::BoxCollider>();
    rb.setMass(2);
    rb.setUseGravity(false);
    rb.addForce({0, 0, 8}, ForceMode::Impulse);
    w.engine().endConstruction();
    EXPECT_NEAR(rb.velocity().z, 4.0f, 1e-5f);
    steps(5);
    EXPECT_NEAR(rb.velocity().z, 4.0f, 1e-5f);
}

TEST_F(RigidbodyTest, DragSlowsExponentially) {
    Rigidbody& rb = floating();
    rb.setVelocity({10, 0, 0});
    rb.setAngularDrag(0);
    rb.setDrag(1);
    steps(50);
    // One second at drag 1 leaves 10 / e, about 3.68. Taking 2% off in each of 50 steps gives
    // about 3.64, which the tolerance also admits.
    EXPECT_NEAR(rb.velocity().x, 10 * std::exp(-1.0f), 0.05f);
    rb.setDrag(0);
    const float kept = rb.velocity().x;
    steps(10);
    // With drag back at zero the speed must hold, so no damping may linger from the earlier
    // setting.
    EXPECT_NEAR(rb.velocity().x, kept, 1e-5f);
}

TEST_F(RigidbodyTest, DragAddedEachFrameBrakesToAStop) {
    // The way the game brakes a car the player leaves: more drag every frame.
    Rigidbody& rb = floating(1200);
    rb.setVelocity({0, 0, 20});
    int frames = 0;
    // The frame limit ends the loop if drag has no effect, so the test fails instead of hanging.
    while (rb.velocity().length() > 2 && frames < 1000) {
        rb.setDrag(rb.drag() + 0.01f);
        steps(1);
        ++frames;
    }
    EXPECT_LE(rb.velocity().length(), 2.0f);
    // Starting from zero drag, the exponents add up to 0.01 * 0.02 * n(n + 1) / 2 after n frames.
    // Going from 20 to 2 needs ln 10, about 2.3, which is reached near frame 150.
    EXPECT_LT(frames, 200);
}

TEST_F(RigidbodyTest, FreezePositionZHoldsTheBodyOnItsPlane) {
    ground();
    auto& o = box("Car", {0, 2, 5});
    auto& rb = *o.getComponent<Rigidbody>();
    rb.setConstraints(RigidbodyConstraints::FreezePositionZ);
    rb.setVelocity({3, 0, 4});
    // The frozen part is dropped in the call itself, before any step runs.
    EXPECT_FLOAT_EQ(rb.velocity().z, 0.0f);
    rb.addForce({0, 0, 50}, ForceMode::Impulse);
    steps(60);
    EXPECT_FLOAT_EQ(o.transform().position().z, 5.0f);
    // The fall from 2 to 0.5 lasts about 0.55 s, so at 3 m/s the body covers some 1.6 m before
    // friction with the ground begins.
    EXPECT_GT(o.transform().position().x, 1.0f);
    EXPECT_NEAR(o.transform().position().y, 0.5f, 0.05f);  // other axes stay free

    rb.setConstraints(RigidbodyConstraints::None);
    rb.setVelocity({0, 0, 4});
    steps(10);
    // Ten steps at 4 m/s would cover 0.8 m; asking for 0.5 leaves room for friction.
    EXPECT_GT(o.transform().position().z, 5.5f);
}

// Spin is tried both ways, by torque and by setting it directly, since either could get past a
// constraint applied only to the other.
TEST_F(RigidbodyTest, FreezeRotationKeepsTheBodyUpright) {
    Rigidbody& rb = floating();
    rb.setConstraints(RigidbodyConstraints::FreezeRotation);
    rb.addTorque({0, 0, 5}, ForceMode::Impulse);
    rb.setAngularVelocity({1, 2, 3});
    steps(10);
    EXPECT_EQ(rb.angularVelocity(), Vec3{});
    EXPECT_LT(engine::angleBetween(rb.transform().rotation(), engine::Quat::identity()), 1e-3f);
}

// The Transform is written behind the body's back, so the step has to take the new place over
// before it integrates. Otherwise the body's own result would overwrite it.
TEST_F(RigidbodyTest, ScriptTeleportsADynamicBody) {
    auto& o = box("Box", {0, 50, 0});
    auto& rb = *o.getComponent<Rigidbody>();
    steps(10);
    const float fallSpeed = rb.velocity().y;
    o.transform().setPosition({10, 5, -3});
    steps(1);
    const Vec3 p = o.transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4f);
    EXPECT_NEAR(p.z, -3, 1e-4f);
    // It carries on from there with the velocity it had.
    EXPECT_NEAR(p.y, 5 + (fallSpeed - 9.81f * 0.02f) * 0.02f, 1e-3f);
    EXPECT_NEAR(rb.position().x, 10, 1e-4f);
}

// A body asleep is passed over by the step until something reaches it: each way of waking or
// moving it must still take effect.
class SleepingBodyTest;
// Both members are plain function pointers, so the lambdas in the table may capture nothing and
// get what they need as arguments. The fixture is declared ahead because poke takes a reference to
// it.
struct SleeperCase {
    const char* name;
    void (*poke)(SleepingBodyTest&, engine::GameObject& sleeper);
    bool (*answered)(engine::GameObject& sleeper);
};

// The using lines make these protected helpers public, because the lambdas that call them are not
// members of the fixture.
class SleepingBodyTest : public PhysicsScene, public ::testing::WithParamInterface<SleeperCase> {
public:
    using PhysicsScene::box;
    using PhysicsScene::physics;
    using PhysicsScene::steps;
};

float xOf(engine::GameObject& o) { return o.transform().position().x; }

TEST_P(SleepingBodyTest, AnswersWhateverReachesIt) {
    ground();
    auto& sleeper = box("Sleeper", {0, 0.5f, 0});
    // The child collider belongs to the sleeper's body, which lets one case move a part while the
    // body itself is left alone.
    auto& part = w.object("Part", &sleeper);
    part.transform().setLocalPosition({0, 1, 0});
    part.addComponent<engine::BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
    steps(200);
    // An assertion that stops the test: if the body were still awake, the poke would prove
    // nothing.
    ASSERT_TRUE(sleeper.getComponent<Rigidbody>()->isSleeping());
    GetParam().poke(*this, sleeper);
    steps(30);
    EXPECT_TRUE(GetParam().answered(sleeper));
}

INSTANTIATE_TEST_SUITE_P(
    Pokes, SleepingBodyTest,
    ::testing::Values(
        SleeperCase{"HitByABodyThatSlidesIntoIt",
                    [](SleepingBodyTest& t, engine::GameObject&) {
                        // The mover travels 0.12 m per step and has a 2 m gap to close, so it
                        // strikes after about 17 of the 30 steps. Without gravity it does not
                        // press on the ground and keeps its speed.
                        auto& m = t.box("Mover", {-3, 0.5f, 0});
                        m.getComponent<Rigidbody>()->setUseGravity(false);
                        m.getComponent<Rigidbody>()->setVelocity({6, 0, 0});
                    },
                    [](engine::GameObject& o) { return xOf(o) > 0.3f; }},
        SleeperCase{"TeleportedByAScript",
                    [](SleepingBodyTest&, engine::GameObject& o) {
                        o.transform().setPosition({5, 0.5f, 0});
                    },
                    [](engine::GameObject& o) { return std::fabs(xOf(o) - 5) < 1e-3f; }},
        SleeperCase{"GivenAVelocity",
                    [](SleepingBodyTest&, engine::GameObject& o) {
                        o.getComponent<Rigidbody>()->setVelocity({2, 0, 0});
                    },
                    [](engine::GameObject& o) { return xOf(o) > 0.3f; }},
        SleeperCase{"PushedByAnImpulse",
                    [](SleepingBodyTest&, engine::GameObject& o) {
                        o.getComponent<Rigidbody>()->addForce({2, 0, 0},
                                                              ForceMode::VelocityChange);
                    },
                    [](engine::GameObject& o) { return xOf(o) > 0.3f; }},
        SleeperCase{"MovedKinematicallyAndQueriedBeforeTheStep",
                    [](SleepingBodyTest& t, engine::GameObject& o) {
                        auto& rb = *o.getComponent<Rigidbody>();
                        rb.setKinematic(true);
                        // This step lets the switch to kinematic settle, so that the move below is
                        // the only thing pending.
                        t.steps(1);
                        rb.movePosition({4, 0.5f, 0});
                        // Syncing between the move and its step must not put the body back where
                        // its Transform still says it is.
                        t.physics().syncTransforms();
                    },
                    [](engine::GameObject& o) { return std::fabs(xOf(o) - 4) < 1e-3f; }},
        SleeperCase{"ItsPartMovedOnIt",
                    [](SleepingBodyTest&, engine::GameObject& o) {
                        o.find("Part")->transform().setLocalPosition({3, 0, 0});
                    },
                    [](engine::GameObject& o) {
                        // The ray drops at x = 3, where the part was moved. If the collider had
                        // stayed behind, the ray would hit the ground, so the test also checks
                        // which collider was hit.
                        engine::RaycastHit hit;
                        auto& physics = engine::Physics3D::of(o.engine());
                        return physics.raycast({3, 5, 0}, {0, -1, 0}, 10, hit) &&
                               hit.collider ==
                                   o.find("Part")->getComponent<engine::BoxCollider>();
                    }}),
    [](const ::testing::TestParamInfo<SleeperCase>& info) { return info.param.name; });

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndIgnoresForces) {
    auto& o = box("Lift", {0, 1, 0});
    auto& rb = *o.getComponent<Rigidbody>();
    rb.setKinematic(true);
    steps(5);
    EXPECT_FLOAT_EQ(o.transform().position().y, 1.0f);  // no gravity
    rb.addForce({0, 100, 0}, ForceMode::Impulse);
    // A walking character reports its pace through its body, which moves nothing.
    rb.setVelocity({0, 0, 3});
    o.transform().setPosition({2, 3, 0});
    steps(1);
    EXPECT_NEAR(rb.position().x, 2, 1e-5f);
    EXPECT_NEAR(rb.position().y, 3, 1e-5f);
    // The velocity of 3 along z was set before this step and must not have carried the body.
    EXPECT_FLOAT_EQ(rb.position().z, 0.0f);
    EXPECT_EQ(rb.velocity(), (Vec3{0, 0, 3}));
    rb.setKinematic(false);
    // Clears the pace set above, so that the body starts its fall from rest.
    rb.setVelocity({});
    steps(1);
    EXPECT_LT(o.transform().position().y, 3.0f);  // falls once dynamic again
}

TEST_F(RigidbodyTest, KinematicMovePositionPushesADynamicBody) {
    ground();
    auto& pusher = box("Pusher", {-2, 0.5f, 0});
    auto& prb = *pusher.getComponent<Rigidbody>();
    prb.setKinematic(true);
    auto& crate = box("Crate", {0, 0.5f, 0});
    steps(5);
    for (int i = 0; i < 50; ++i) {
        // The target is built from the body's current position, so each move needs its own step
        // before the next one is asked for.
        prb.movePosition(prb.position() + Vec3{0.05f, 0, 0});
        steps(1);
    }
    // Fifty moves of 0.05 m make 2.5 m, from -2 to 0.5.
    EXPECT_NEAR(pusher.transform().position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(prb.velocity().x, 0.05f / 0.02f, 1e-3f);  // the speed of its sweep
    // The pusher's front face ends at x = 1, which puts the centre of a crate touching it at 1.5;
    // the lower bound allows for some overlap and turning.
    EXPECT_GT(crate.transform().position().x, 1.2f);
}

TEST_F(RigidbodyTest, CompoundRestsOnItsChildCollider) {
    ground();
    // The body's object has no shape; its child carries a box 1 m below it.
    auto& car = w.object("Car");
    car.transform().setPosition({0, 4, 0});
    car.addComponent<Rigidbody>();
    auto& wheelBase = w.object("Base", &car);
    wheelBase.transform().setLocalPosition({0, -1, 0});
    wheelBase.addComponent<engine::BoxCollider>().setSize({2, 0.5f, 4});
    steps(150);
    // The child box is 0.5 m high, so its centre rests at 0.25, and the car's origin sits 1 m
    // above that.
    EXPECT_NEAR(car.transform().position().y, 1.25f, 0.03f);
    EXPECT_NEAR(wheelBase.transform().position().y, 0.25f, 0.03f);
    EXPECT_EQ(wheelBase.getComponent<engine::BoxCollider>()->attachedRigidbody(),
              car.getComponent<Rigidbody>());
}

TEST_F(RigidbodyTest, HiddenBodyLeavesTheWorldAndComesBackAtRest) {
    auto& o = box("Box", {0, 50, 0});
    auto& rb = *o.getComponent<Rigidbody>();
    steps(10);
    o.setActive(false);
    const float y = o.transform().position().y;
    steps(10);
    EXPECT_FLOAT_EQ(o.transform().position().y, y);
    EXPECT_EQ(rb.bulletBody(), nullptr);
    o.setActive(true);
    // Before hiding, the body was falling at about 1.96 m/s; that speed must be gone as soon as it
    // is shown, before a step.
    EXPECT_EQ(rb.velocity(), Vec3{});
    steps(1);
    EXPECT_LT(o.transform().position().y, y);
}

// A pooled object (a traffic car) is hidden and shown again: its body keeps its Bullet parts
// when nothing about them changed, and is built anew when something did.
TEST_F(RigidbodyTest, ShownAgainABodyRestsAsItsCollidersNowSay) {
    struct Case {
        const char* name;
        // A std::function and not a plain pointer, because the case that swaps colliders captures
        // the fixture.
        std::function<void(engine::GameObject&)> whileHidden;
        float restY;
    };
    const Case cases[] = {
        {"nothing changed", [](engine::GameObject&) {}, 0.5f},
        {"box resized",
         [](engine::GameObject& o) {
             o.getComponent<engine::BoxCollider>()->setSize({1, 2, 1});
         },
         1.0f},
        {"object rescaled",
         [](engine::GameObject& o) {
             o.transform().setLocalScale({1, 3, 1});
         },
         1.5f},
        {"centre moved",
         [](engine::GameObject& o) {
             // Raising the box by 1 m puts its bottom 0.5 m above the object's origin, so the
             // origin comes to rest at -0.5.
             o.getComponent<engine::BoxCollider>()->setCenter({0, 1, 0});
         },
         -0.5f},
        {"collider swapped",
         [this](engine::GameObject& o) {
             w.engine().destroy(*o.getComponent<engine::BoxCollider>());
             steps(1);
             o.addComponent<engine::SphereCollider>().setRadius(1);
         },
         1.0f},
    };
    ground();
    // Ten runs, 3 m apart, take x from -15 to 12. That stays on the 40 m slab and keeps bodies up
    // to 2 m wide from touching.
    float x = -15;
    for (const Case& c : cases)
        for (const bool colliderFirst : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (colliderFirst ? ", collider first" : ""));
            // Either order of components: a pooled car's collider may come before its body.
            engine::GameObject& o = w.object(c.name);
            o.transform().setPosition({x, 3, 0});
            x += 3;
            if (colliderFirst) o.addComponent<engine::BoxCollider>();
            auto& rb = o.addComponent<Rigidbody>();
            if (!colliderFirst) o.addComponent<engine::BoxCollider>();
            steps(100);
            ASSERT_NEAR(o.transform().position().y, 0.5f, 0.02f);
            const btRigidBody* before = rb.bulletBody();
            o.setActive(false);
            c.whileHidden(o);
            // Lifted back to 3 m, so the body has to land again and its height shows the shape it
            // has now. Moving alone must not count as a change that calls for a rebuild.
            o.transform().setPosition({o.transform().position().x, 3, 0});
            steps(2);
            o.setActive(true);
            steps(100);
            EXPECT_NEAR(o.transform().position().y, c.restY, 0.03f);
            EXPECT_LT(rb.velocity().length(), 0.05f);
            // Only the unchanged case compares Bullet bodies; the others are judged by their
            // resting height.
            if (std::string(c.name) == "nothing changed") {
                EXPECT_EQ(rb.bulletBody(), before);
            }
        }
}

// A velocity given while hidden must survive being shown, unlike the one a body had before it was
// hidden. Fifty steps at 2 m/s give 2 m.
TEST_F(RigidbodyTest, HiddenBodyKeepsTheVelocitySetWhileAway) {
    auto& o = box("Box", {0, 50, 0});
    auto& rb = *o.getComponent<Rigidbody>();
    rb.setUseGravity(false);
    steps(5);
    o.setActive(false);
    rb.setVelocity({2, 0, 0});
    o.setActive(true);
    steps(50);
    EXPECT_NEAR(o.transform().position().x, 2.0f, 1e-3f);
}

// Destroyed while hidden, or shown and destroyed before the next step: what the world kept
// for the body goes with it (the sanitizers see any use of it after).
TEST_F(RigidbodyTest, BodyDestroyedAwayFromTheWorldLeavesNothingBehind) {
    ground();
    auto& away = box("Away", {0, 2, 0});
    auto& back = box("Back", {3, 2, 0});
    auto& staysHidden = box("StaysHidden", {6, 2, 0});
    steps(5);
    away.setActive(false);
    back.setActive(false);
    staysHidden.setActive(false);
    steps(2);
    // The three bodies part ways here: one is destroyed while hidden, one is shown and destroyed
    // with no step between, and one stays hidden until the world is torn down.
    w.engine().destroy(away);
    back.setActive(true);
    w.engine().destroyImmediate(back);
    steps(5);
    // Dropped where the first body was, so anything left behind there would stop it above 0.5.
    auto& later = box("Later", {0, 2, 0});
    steps(100);
    EXPECT_NEAR(later.transform().position().y, 0.5f, 0.02f);
}

// A kinematic body entering the world far from the origin does not sweep there from the
// origin, so what it touches on arrival is not struck.
TEST_F(RigidbodyTest, KinematicBodyArrivesWithoutAKick) {
    ground();
    auto& ball = w.object("Ball");
    ball.transform().setPosition({10, 0.5f, 0});
    auto& ballBody = ball.addComponent<Rigidbody>();
    ball.addComponent<engine::SphereCollider>().setRadius(0.5f);
    steps(20);
    // The wall's right face and the ball's left side both lie at x = 9.5, so they touch on
    // arrival. A sweep from the origin would mean 9 m in one step, or 450 m/s, and would throw the
    // ball.
    auto& wall = box("Wall", {9, 0.6f, 0});
    wall.getComponent<Rigidbody>()->setKinematic(true);
    steps(1);
    EXPECT_LT(ballBody.velocity().length(), 0.5f);
}

TEST_F(RigidbodyTest, RemovedColliderLetsTheBodyFallThrough) {
    auto& g = ground();
    auto& b = box("Box", {0, 0.5f, 0});
    steps(20);
    g.getComponent<engine::BoxCollider>()->setEnabled(false);
    steps(30);
    // Thirty steps of free fall cover about 1.82 m, from 0.5 down to about -1.32.
    EXPECT_LT(b.transform().position().y, -1.0f);
}

}  // namespace
