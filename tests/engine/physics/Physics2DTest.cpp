/*
 * Runs a small world frame by frame and checks what the 2D physics did to transforms, velocities
 * and contact reports. Scripts or forces move the objects, the frames carry that into the
 * simulation and back, and recorders placed on the objects keep the reports as strings that are
 * compared in order. Several tests use a turning wheel whose parts move only through their parent.
 * Others hide, disable or destroy an object in the middle of an overlap, or change which layers
 * may meet.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/physics/ReportRecorder.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Quat;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vec2;
using engine::Vec3;
using physics_test::ReportRecorder;
using Strings = std::vector<std::string>;

// Turns its object about Z at a steady rate, as a wheel animation would.
class Spinner : public engine::Component {
public:
    explicit Spinner(float degPerSecond) : rate_(degPerSecond) {}
    void update() override {
        // The angle is kept here and written out whole each frame, not read back from the
        // transform. At -90 degrees per second and 0.02 s a frame that is -1.8 degrees a step,
        // which is clockwise with +X right and +Y up.
        angle_ += rate_ * engine().time().deltaTime();
        transform().setLocalRotation(Quat::angleAxis(angle_, Vec3::forward()));
    }

private:
    float rate_;
    float angle_ = 0;
};

class Physics2DTest : public ::testing::Test {
protected:
    // Fifty frames make one second. The frame counts and expected travel in the tests rest on this
    // value.
    Physics2DTest() { w.frameSeconds = 0.02; }

    // The top face is at y = 0, so a ball of radius 0.5 rests with its centre at 0.5.
    GameObject& ground() {
        GameObject& g = w.object("Ground");
        g.transform().setPosition({0, -0.5f, 0});
        g.addComponent<engine::BoxCollider2D>().setSize({40, 1});
        return g;
    }
    GameObject& ball(const std::string& name, Vec3 at) {
        GameObject& b = w.object(name);
        b.transform().setPosition(at);
        b.addComponent<Rigidbody2D>();
        b.addComponent<engine::CircleCollider2D>().setRadius(0.5f);
        return b;
    }
    // Has no body of its own, so it stays where it is put and nothing but the other object's
    // movement can start or end an overlap.
    GameObject& sensor(const std::string& name, Vec3 at, Vec2 size) {
        GameObject& s = w.object(name);
        s.transform().setPosition(at);
        auto& c = s.addComponent<engine::BoxCollider2D>();
        c.setSize(size);
        c.setTrigger(true);
        return s;
    }

    testing_support::TestWorld w;
};

TEST_F(Physics2DTest, BallFallsAndRestsOnTheGround) {
    ground();
    auto& b = ball("Ball", {0, 3, 7});
    // Three seconds: enough for the ball to drop 2.5 units and come to rest.
    w.frames(150);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(b.transform().position().z, 7.0f);  // the plane of the object is kept
    EXPECT_LT(b.getComponent<Rigidbody2D>()->velocity().length(), 0.05f);
}

TEST_F(Physics2DTest, CollisionBeginsOnBothSides) {
    auto& g = ground();
    auto& gr = g.addComponent<ReportRecorder>();
    auto& b = ball("Ball", {0, 2, 0});
    auto& br = b.addComponent<ReportRecorder>();
    // The ball lands within these 1.2 s and then stays in contact, yet each side must list a
    // single enter.
    w.frames(60);
    EXPECT_EQ(br.changes(), (Strings{"collision-enter-2d Ground"}));
    EXPECT_EQ(gr.changes(), (Strings{"collision-enter-2d Ball"}));
}

TEST_F(Physics2DTest, ImpulseAndGravityScale) {
    auto& b = ball("Ball", {0, 10, 0});
    auto& rb = *b.getComponent<Rigidbody2D>();
    rb.setMass(2);
    rb.setGravityScale(0);
    w.frame();
    // An impulse changes the velocity by impulse over mass at once, 6 / 2 = 3, so it is read back
    // before another frame is run.
    rb.addForce({6, 0}, engine::ForceMode2D::Impulse);
    EXPECT_NEAR(rb.velocity().x, 3.0f, 1e-5f);
    w.frames(10);
    EXPECT_NEAR(b.transform().position().y, 10.0f, 1e-5f);
    // Ten frames are 0.2 s, so a speed of 3 covers 0.6. The height is unchanged because the
    // gravity scale is 0.
    EXPECT_NEAR(b.transform().position().x, 3.0f * 0.2f, 1e-3f);
}

TEST_F(Physics2DTest, DynamicBodyTurnsItsTransformAboutZ) {
    auto& b = ball("Ball", {0, 10, 0});
    auto& rb = *b.getComponent<Rigidbody2D>();
    rb.setGravityScale(0);
    rb.setAngularDrag(0);
    rb.setAngularVelocity(90);
    // One second at 90 degrees per second, with nothing to slow the spin, gives a quarter turn.
    // The body's own angle and the transform's must both show it.
    w.frames(50);
    EXPECT_NEAR(rb.rotation(), 90, 0.5f);
    EXPECT_NEAR(b.transform().eulerAngles().z, 90, 0.5f);
}

// A part on a turning wheel passes under a static pointer: the part moves because its parent
// turns, and must carry its world pose into the 2D world.
struct WheelCase {
    const char* name;
    bool partHasOwnBody;  // else the wheel carries one body for all its parts
    // The pointer is a trigger in every case, so even a solid part must give trigger reports and
    // not collision reports.
    bool partIsTrigger;
};

class TurningWheelTest : public Physics2DTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(TurningWheelTest, PartAndPointerBothSeeEnterAndExit) {
    const WheelCase& c = GetParam();
    auto& wheel = w.object("Wheel");
    wheel.addComponent<Spinner>(-90.0f);  // clockwise: the top comes round to +X
    // Without a body of its own, the part's collider belongs to the nearest one above it, so the
    // wheel has to carry one.
    if (!c.partHasOwnBody)
        wheel.addComponent<Rigidbody2D>().setBodyType(RigidbodyType2D::Kinematic);
    auto& part = w.object("Part", &wheel);
    part.transform().setLocalPosition({0, 2, 0});
    if (c.partHasOwnBody) part.addComponent<Rigidbody2D>().setBodyType(RigidbodyType2D::Kinematic);
    auto& pc = part.addComponent<engine::CircleCollider2D>();
    pc.setRadius(0.3f);
    pc.setTrigger(c.partIsTrigger);
    auto& partReports = part.addComponent<ReportRecorder>();
    auto& pointer = sensor("Pointer", {2, 0, 0}, {0.5f, 0.5f});
    auto& pointerReports = pointer.addComponent<ReportRecorder>();

    // The part starts at (0, 2) and is now at (1.41, 1.41). The nearest corner of the pointer,
    // (1.75, 0.25), is about 1.2 away, well outside the radius of 0.3.
    w.seconds(0.5);  // 45°: not there yet
    EXPECT_TRUE(pointerReports.entries.empty());
    w.seconds(1.0);  // past 90° and on to 135°
    EXPECT_EQ(pointerReports.changes(), (Strings{"trigger-enter-2d Part", "trigger-exit-2d Part"}));
    EXPECT_EQ(partReports.changes(),
              (Strings{"trigger-enter-2d Pointer", "trigger-exit-2d Pointer"}));
    if (!c.partHasOwnBody) {
        // The collider sits on the child but must name the parent's body as the one that moves it.
        EXPECT_EQ(pc.attachedRigidbody(), wheel.getComponent<Rigidbody2D>());
    }
}

INSTANTIATE_TEST_SUITE_P(Wheels, TurningWheelTest,
                         ::testing::Values(WheelCase{"KinematicPart", true, true},
                                           WheelCase{"SolidKinematicPart", true, false},
                                           WheelCase{"PartOfKinematicWheel", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics2DTest, PinOnATurningWheelHitsASolidPointer) {
    auto& wheel = w.object("Wheel");
    wheel.addComponent<Spinner>(-90.0f);
    // Neither side is dynamic: the pin moves with a kinematic body and the pointer has none. The
    // contact must be reported all the same.
    wheel.addComponent<Rigidbody2D>().setBodyType(RigidbodyType2D::Kinematic);
    auto& pin = w.object("Pin", &wheel);
    pin.transform().setLocalPosition({0, 2, 0});
    pin.addComponent<engine::CircleCollider2D>().setRadius(0.1f);
    auto& pointer = w.object("Pointer");
    pointer.transform().setPosition({2, 0, 0});
    pointer.addComponent<engine::BoxCollider2D>().setSize({0.3f, 0.3f});
    auto& pointerReports = pointer.addComponent<ReportRecorder>();
    auto& pinReports = pin.addComponent<ReportRecorder>();
    w.seconds(1.5);
    EXPECT_EQ(pointerReports.changes(), (Strings{"collision-enter-2d Pin"}));
    EXPECT_EQ(pinReports.changes(), (Strings{"collision-enter-2d Pointer"}));
}

TEST_F(Physics2DTest, WheelReportsToTheWheelToo) {
    auto& wheel = w.object("Wheel");
    wheel.addComponent<Spinner>(-90.0f);
    wheel.addComponent<Rigidbody2D>().setBodyType(RigidbodyType2D::Kinematic);
    // The recorder sits on the object with the body, not on the parts that hold the colliders, so
    // it shows that reports of child colliders also reach the body's object.
    auto& wheelReports = wheel.addComponent<ReportRecorder>();
    for (int i = 0; i < 4; ++i) {
        auto& part = w.object("Part" + std::to_string(i), &wheel);
        const float a = static_cast<float>(i) * 90.0f * engine::Deg2Rad;
        // Angles are measured from +Y toward +X, which puts parts 0 to 3 at (0, 2), (2, 0), (0,
        // -2) and (-2, 0). Part 1 thus starts right on the pointer.
        part.transform().setLocalPosition({2 * std::sin(a), 2 * std::cos(a), 0});
        auto& c = part.addComponent<engine::CircleCollider2D>();
        c.setRadius(0.3f);
        c.setTrigger(true);
    }
    sensor("Pointer", {2, 0, 0}, {0.5f, 0.5f});
    w.seconds(4.2);  // 378°: parts 0, 3, 2, 1 pass the pointer, then 0 arrives again
    Strings enters;
    // Searching backwards from position 0 can match only at the start of the string, so this keeps
    // the enters and drops the exits between them.
    for (const auto& e : wheelReports.changes())
        if (e.rfind("trigger-enter", 0) == 0) enters.push_back(e);
    // One enter comes from part 1, which starts in place. Parts 0, 3, 2 and 1 then come round at
    // 90, 180, 270 and 360 degrees, which makes five.
    EXPECT_EQ(enters, (Strings{"trigger-enter-2d Pointer", "trigger-enter-2d Pointer",
                               "trigger-enter-2d Pointer", "trigger-enter-2d Pointer",
                               "trigger-enter-2d Pointer"}));
}

TEST_F(Physics2DTest, HiddenInsideATriggerExitsAndReentersWhenShown) {
    auto& zone = sensor("Zone", {0, 0, 0}, {2, 2});
    auto& zr = zone.addComponent<ReportRecorder>();
    auto& b = ball("Ball", {0, 0, 0});
    // Keeps the ball in the middle of the zone. If it fell, it would leave by itself and add an
    // exit that has nothing to do with hiding it.
    b.getComponent<Rigidbody2D>()->setGravityScale(0);
    w.frames(3);
    b.setActive(false);
    w.frames(3);
    b.setActive(true);
    w.frames(3);
    EXPECT_EQ(zr.changes(),
              (Strings{"trigger-enter-2d Ball", "trigger-exit-2d Ball", "trigger-enter-2d Ball"}));
}

TEST_F(Physics2DTest, ExitLeftWhenTheWorldEmptiesIsStillReported) {
    auto& zone = sensor("Zone", {0, 0, 0}, {2, 2});
    auto& zr = zone.addComponent<ReportRecorder>();
    auto& b = ball("Ball", {0, 0, 0});
    b.getComponent<Rigidbody2D>()->setGravityScale(0);
    w.frames(3);
    // Nothing is left in the world, but the zone's object still listens.
    b.setActive(false);
    zone.getComponent<engine::BoxCollider2D>()->setEnabled(false);
    // The pair has already lost both its colliders when these frames run, so the exit has to come
    // from what was remembered of the earlier overlap.
    w.frames(2);
    EXPECT_EQ(zr.changes(), (Strings{"trigger-enter-2d Ball", "trigger-exit-2d Ball"}));
}

TEST_F(Physics2DTest, DestroyedInsideATriggerIsForgotten) {
    auto& zone = sensor("Zone", {0, 0, 0}, {2, 2});
    auto& zr = zone.addComponent<ReportRecorder>();
    auto& b = ball("Ball", {0, 0, 0});
    b.getComponent<Rigidbody2D>()->setGravityScale(0);
    w.frames(3);
    w.engine().destroy(b);
    w.frames(3);
    // Destroying differs from hiding: no exit is expected for an object that no longer exists.
    EXPECT_EQ(zr.changes(), (Strings{"trigger-enter-2d Ball"}));
}

TEST_F(Physics2DTest, LayerMatrixSuppressesAPair) {
    // Switched off before either object exists, so the pair is barred from the first frame on.
    engine::Physics2D::of(w.engine()).setLayerCollision(13, 2, false);
    auto& zone = sensor("Coin", {0, 0, 0}, {2, 2});
    zone.setLayer(2);
    auto& zr = zone.addComponent<ReportRecorder>();
    auto& b = ball("Ball", {0, 0, 0});
    b.setLayer(13);
    b.getComponent<Rigidbody2D>()->setGravityScale(0);
    w.frames(3);
    EXPECT_TRUE(zr.entries.empty());
    // Nothing moves here. The overlap that was there all along must give its enter once the layers
    // may meet again.
    engine::Physics2D::of(w.engine()).setLayerCollision(13, 2, true);
    w.frames(2);
    EXPECT_EQ(zr.changes(), (Strings{"trigger-enter-2d Ball"}));
}

TEST_F(Physics2DTest, ScriptTeleportsADynamicBody) {
    auto& b = ball("Ball", {0, 10, 0});
    w.frames(5);
    // Written while the body is already falling, so the script's position must win over the
    // simulated one.
    b.transform().setPosition({5, 20, 0});
    w.frame();
    EXPECT_NEAR(b.transform().position().x, 5, 1e-4f);
    // The wider tolerance leaves room for the fall during the one frame after the jump.
    EXPECT_NEAR(b.transform().position().y, 20, 0.1f);
}

}  // namespace
