/*
 * Walks a character over small courses of static colliders and checks where it ends up, how fast
 * it goes and which way it faces. Stick and keys set the wanted direction, the frame step moves
 * the walker, and the results are read from its transform, its kinematic body and the animator's
 * "Speed" value. Most tests share one course through the fixture, while the table of grounds and
 * walls builds a new one for each case so that no blocks carry over.
 */
#include "packages/character/Walker.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using character::Walker;

namespace {

// A small course of static boxes and one walker on it.
struct Course {
    // A static box of `size` whose top face is centred on `top`.
    void block(Vec3 top, Vec3 size) {
        GameObject& o = w.object("Block");
        // Boxes are placed by their centre, half the height below the top: a top at 0.2 with
        // height 0.2 puts the centre at 0.1 and the underside at 0.
        o.transform().setPosition(top - Vec3{0, size.y * 0.5f, 0});
        o.addComponent<BoxCollider>().setSize(size);
    }
    void flatGround() { block({0, 0, 0}, {100, 1, 100}); }

    Walker& walker(Vec3 at = {}) {
        GameObject& o = w.object("Player");
        o.transform().setPosition(at);
        // The model and its animator are in place before the walker is added. The body is fetched
        // afterwards, because no one adds one here and the walker has to bring it.
        anim = &w.object("Model", &o).addComponent<Animator>();
        Walker& wk = o.addComponent<Walker>();
        body = o.getComponent<Rigidbody>();
        return wk;
    }

    Vec3 pos(const Walker& wk) const { return wk.transform().position(); }

    testing_support::TestWorld w;
    Animator* anim = nullptr;
    Rigidbody* body = nullptr;
};

class WalkerTest : public ::testing::Test, protected Course {};

TEST_F(WalkerTest, MakesItselfAKinematicCapsule) {
    flatGround();
    Walker& wk = walker();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
    auto* capsule = wk.gameObject().getComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_FLOAT_EQ(capsule->height(), wk.height);
    EXPECT_FLOAT_EQ(capsule->center().y, wk.height / 2);  // origin at the feet

    // Made from a template, with a body of the template's own that is not kinematic.
    const Prefab hero{"Hero", [](GameObject& o) {
                          o.addComponent<Rigidbody>();
                          o.addComponent<Walker>();
                      }};
    GameObject& copy = w.engine().instantiate(hero, {5, 0, 0}, Quat::identity());
    std::vector<Rigidbody*> bodies;
    copy.getComponentsInChildren(bodies);
    // Exactly one body means that the walker took over the one the template had already added and
    // made it kinematic, instead of adding a second.
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_TRUE(bodies[0]->isKinematic());
    EXPECT_NE(copy.getComponent<CapsuleCollider>(), nullptr);
}

TEST_F(WalkerTest, SpeedFollowsStickKeysAndRunning) {
    struct Case {
        const char* name;
        Vec2 stick;
        std::vector<std::string> keys;
        bool running;
        float speed;
    };
    // Full tilt walks at 2 and runs at 5.5 units a second, and a smaller tilt scales that down.
    // Stick and keys are added and then held to length 1: "w" with "d" would be 1.41 long and
    // stick with "w" 2, yet both still give 2.0.
    const Case cases[] = {
        {"stick", {0, 1}, {}, false, 2.0f},
        {"half stick", {0, 0.5f}, {}, false, 1.0f},
        {"stick running", {0, 1}, {}, true, 5.5f},
        {"w", {}, {"w"}, false, 2.0f},
        {"arrow and shift", {}, {"up", "left shift"}, false, 5.5f},
        {"diagonal keys are not faster", {}, {"w", "d"}, false, 2.0f},
        {"stick and keys are capped", {0, 1}, {"w"}, false, 2.0f},
        {"nothing", {}, {}, false, 0.0f},
    };
    flatGround();
    Walker& wk = walker();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting each case from the origin makes the distance covered in one second equal to the
        // speed.
        wk.transform().setPosition({});
        wk.setStick(c.stick);
        wk.running = c.running;
        for (const auto& k : c.keys) w.engine().input().setKey(k, true);
        w.seconds(1);
        EXPECT_NEAR(wk.velocity().length(), c.speed, 0.02);
        EXPECT_NEAR(body->velocity().length(), c.speed, 0.05);
        EXPECT_NEAR(anim->getFloat("Speed"), c.speed, 0.02);
        // Looser than the speed checks, since a single frame at 5.5 units a second already covers
        // about 0.09.
        EXPECT_NEAR(Vec3(pos(wk).x, 0, pos(wk).z).length(), c.speed, 0.15);
        EXPECT_NEAR(pos(wk).y, 0, 0.03);
        // Keys stay down until released, so without this they would add to the next case's input.
        for (const auto& k : c.keys) w.engine().input().setKey(k, false);
    }
}

TEST_F(WalkerTest, StandsStillAndReportsNoSpeedWhileHidden) {
    flatGround();
    Walker& wk = walker();
    wk.setStick({1, 0});
    w.seconds(0.5);
    // Makes sure that the walker was really moving; otherwise the zero speeds below would prove
    // nothing.
    ASSERT_GT(body->velocity().length(), 1);

    wk.gameObject().setActive(false);
    const Vec3 hiddenAt = pos(wk);
    w.seconds(1);
    EXPECT_EQ(pos(wk), hiddenAt);
    EXPECT_EQ(wk.velocity().length(), 0);
    EXPECT_EQ(body->velocity().length(), 0);
    EXPECT_EQ(anim->getFloat("Speed"), 0);

    wk.gameObject().setActive(true);
    // Let go before the first frame after showing, so any speed seen later could only be left over
    // from before the hiding.
    wk.setStick({});
    w.seconds(0.5);
    EXPECT_EQ(body->velocity().length(), 0);
}

TEST_F(WalkerTest, WalksRelativeToTheActiveCameraAndTurnsThatWay) {
    flatGround();
    GameObject& cam = w.object("Camera");
    // The downward tilt must be flattened out of the walking direction. If it were not, one second
    // would cover only 2 x cos 30 = 1.73 units, which falls outside the tolerance below.
    cam.transform().setRotation(Quat::euler(30, 90, 0));  // looking down along +X
    cam.addComponent<Camera>();
    Walker& wk = walker();
    wk.setStick({0, 1});
    w.seconds(1);
    EXPECT_NEAR(pos(wk).x, 2, 0.15);
    EXPECT_NEAR(pos(wk).z, 0, 1e-3);
    EXPECT_GT(dot(wk.transform().forward(), Vec3::right()), 0.999f);

    wk.setStick({-1, 0});  // left of the camera's view: +Z
    w.seconds(1);
    EXPECT_GT(pos(wk).z, 1.5f);
    EXPECT_GT(dot(wk.transform().forward(), Vec3::forward()), 0.999f);
}

TEST_F(WalkerTest, TurnsAtItsTurnSpeed) {
    flatGround();
    Walker& wk = walker();
    // At 90 degrees a second half the turn is done after one second, where the dot product is cos
    // 90 = 0. The 2.2 s in all allow for 198 degrees, enough to finish the 180.
    wk.turnSpeed = 90;
    wk.setStick({0, -1});  // straight behind it
    w.seconds(1);
    // After a second it has turned about 90 degrees of the 180.
    EXPECT_NEAR(dot(wk.transform().forward(), Vec3::forward()), 0, 0.1);
    w.seconds(1.2);
    EXPECT_GT(dot(wk.transform().forward(), Vec3::back()), 0.999f);
}

// Walking along +Z from the origin for a while over different ground.
TEST(Walker, GroundAndWalls) {
    struct Case {
        const char* name;
        std::function<void(Course&)> build;
        float seconds;
        float minZ, maxZ;
        float y;
    };
    // Walking at 2 units a second should reach z = 4 in 2 s, 6 in 3 s and 8 in 4 s when nothing is
    // in the way. Blocked cases end 0.35 short of the face at z = 2, so at 1.65, with 0.01 to
    // spare. A rise of 0.2 is stepped onto, while one of 0.6 stops the walker.
    const Case cases[] = {
        {"kerb: steps up",
         [](Course& t) {
             t.flatGround();
             t.block({0, 0.2f, 6}, {10, 0.2f, 10});  // from z = 1
         },
         2, 3.8f, 4.2f, 0.2f},
        {"kerb: steps down again",
         [](Course& t) {
             t.flatGround();
             t.block({0, 0.2f, 1.5f}, {10, 0.2f, 1});  // z 1..2
         },
         2, 3.8f, 4.2f, 0.0f},
        {"knee-high block: blocked",
         [](Course& t) {
             t.flatGround();
             t.block({0, 0.6f, 3}, {10, 0.6f, 2});  // face at z = 2
         },
         2, 1.55f, 2.0f - 0.35f + 0.01f, 0.0f},
        {"wall: blocked",
         [](Course& t) {
             t.flatGround();
             t.block({0, 4, 2.5f}, {10, 4, 1});  // face at z = 2
         },
         2, 1.55f, 2.0f - 0.35f + 0.01f, 0.0f},
        {"ramp: walks up it",
         [](Course& t) {
             t.flatGround();
             GameObject& ramp = t.w.object("Ramp");
             ramp.transform().setPosition({0, 0, 3});  // z 1..5, rising to 1
             // Four units long and one high, a slope of about 14 degrees that meets the top of the
             // next block at z = 5.
             ramp.addComponent<ConvexCollider>().setWedge(4, 4, 1);
             t.block({0, 1, 10}, {4, 1, 10});  // z 5..15
         },
         4, 7.5f, 8.2f, 1.0f},
        {"edge: falls to the ground below",
         [](Course& t) {
             t.block({0, 0, -4}, {10, 1, 12});  // ends at z = 2
             t.block({0, -3, 10}, {10, 1, 16});
         },
         3, 5.5f, 6.2f, -3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Course t;
        c.build(t);
        Walker& wk = t.walker();
        wk.setStick({0, 1});
        // The furthest point is kept over all frames, so a walker that sinks into a wall and is
        // pushed back out fails even if it ends in the right place.
        float maxZ = -1e9f;
        const double end = t.w.engine().time().realtimeSinceStartup() + c.seconds;
        while (t.w.engine().time().realtimeSinceStartup() < end) {
            t.w.frame();
            maxZ = std::max(maxZ, t.pos(wk).z);
        }
        EXPECT_GE(t.pos(wk).z, c.minZ);
        EXPECT_LE(maxZ, c.maxZ);
        EXPECT_NEAR(t.pos(wk).y, c.y, 0.03);
        EXPECT_TRUE(wk.grounded());
    }
}

TEST_F(WalkerTest, SlidesAlongAWallItMeetsAtAnAngle) {
    flatGround();
    block({0, 4, 2.5f}, {40, 4, 1});  // face at z = 2
    Walker& wk = walker();
    // A diagonal of length 1, so about 1.41 units a second along each axis. The wall may take the
    // z part only; freely, x would reach about 4.2 in 3 s.
    wk.setStick({0.7071f, 0.7071f});
    w.seconds(3);
    EXPECT_LE(pos(wk).z, 2.0f - 0.35f + 0.01f);
    EXPECT_GT(pos(wk).x, 2.5f);  // kept going along the wall
}

TEST_F(WalkerTest, FallsUnderGravityOffALedge) {
    block({0, 10, 0}, {4, 1, 4});  // a platform high up, ending at z = 2
    // Half a unit from the edge: 0.5 s at 2 units a second carries it to about z = 2.5, beyond the
    // platform, before the stick is let go.
    Walker& wk = walker({0, 10, 1.5f});
    wk.setStick({0, 1});
    w.seconds(0.5);
    wk.setStick({});
    w.seconds(0.5);
    EXPECT_FALSE(wk.grounded());
    EXPECT_LT(pos(wk).y, 9);
    // The body is kinematic, so this speed has to come from the walker's own falling.
    EXPECT_LT(body->velocity().y, -3);
}

}  // namespace
