/*
 * Casts rays at colliders whose surfaces can be worked out by hand, and demands distance, point
 * and normal to almost float precision. One scene holds just a huge ground and is probed from many
 * heights. The other sets shapes of each kind along X, and a table of rays says which collider,
 * distance and normal each ray must give. Both scenes are built in their fixture's constructor.
 * The last tests skip the engine's scene and call the ray probe on Bullet shapes directly, where
 * answers are fractions of the segment instead of distances.
 */
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/RayShapes.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace {

using engine::AllLayers;
using engine::layerBit;
using engine::Quat;
using engine::RaycastHit;
using engine::Vec3;

// An absolute tolerance, used for lengths, normals and Bullet fractions alike. At the longest
// expected distance, 499, neighbouring floats are about 3e-5 apart, so only a few rounding steps
// fit inside it.
constexpr float Exact = 1e-4f;

// The tolerance holds for each axis on its own, not for the length of the difference. The checks
// are non-fatal, so a wrong vector reports every axis that is off.
void expectNear(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A 2 km ground slab, top face at y = 0: the size on which an iterative cast goes wrong.
class BigGroundTest : public physics_test::PhysicsScene,
                      public ::testing::WithParamInterface<float> {
protected:
    BigGroundTest() {
        auto& g = w.object("Ground");
        // Half the slab's height of 1 lies above its centre, so -0.5 + 0.5 puts the top face at 0
        // and a probe's start height is also its drop to the surface.
        g.transform().setPosition({0, -0.5f, 0});
        g.addComponent<engine::BoxCollider>().setSize({2000, 1, 2000});
    }
};

TEST_P(BigGroundTest, FindsTheGroundAtItsTrueDistance) {
    const float height = GetParam();
    struct Probe {
        Vec3 at;
        Vec3 direction;
        float stretch;  // path length per metre of height
    };
    // The stretch is the length of the direction over its downward part. {0.6, -0.8, 0} has length
    // 1 and falls 0.8 per metre, so 1 / 0.8 = 1.25. {0, -2, 2} is not a unit vector: it must still
    // give sqrt 2 per metre of height, which shows that distances are in world units and not in
    // multiples of the direction.
    const Probe probes[] = {
        {{0.37f, height, -1.2f}, {0, -1, 0}, 1},
        {{300, height, -450}, {0, -1, 0}, 1},
        {{-12, height, 40}, {0.6f, -0.8f, 0}, 1.25f},
        {{5, height, 5}, {0, -2, 2}, std::sqrt(2.0f)},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(::testing::Message() << "from " << p.at.x << ", " << p.at.z);
        RaycastHit hit;
        // The longest path is 50 * 1.414 = 70.7, so a reach of 100 never cuts a probe short. The
        // assertion is fatal because the checks after it read a hit that a miss would not have
        // filled.
        ASSERT_TRUE(physics().raycast(p.at, p.direction, 100, hit));
        EXPECT_NEAR(hit.distance, height * p.stretch, Exact);
        EXPECT_NEAR(hit.point.y, 0, Exact);
        expectNear(hit.normal, {0, 1, 0}, Exact);
    }
}

// Each height runs as its own test with all four probes, which makes 40 casts from 0.1 to 50 above
// the slab.
INSTANTIATE_TEST_SUITE_P(Heights, BigGroundTest,
                         ::testing::Values(0.1f, 0.25f, 0.42f, 0.6f, 1.0f, 2.5f, 7.0f, 12.3f, 25.0f,
                                           50.0f));

// One of each collider kind, set apart along X above a large ground (top at y = 0).
class ExactRaycastTest : public physics_test::PhysicsScene {
protected:
    ExactRaycastTest() {
        // The ground runs to x = 1000 and so lies under every shape here. A downward ray that
        // misses its shape therefore reports "Ground" at y = 0, which lets the table tell a near
        // miss from a hit.
        auto& g = w.object("Ground");
        g.transform().setPosition({0, -0.5f, 0});
        g.addComponent<engine::BoxCollider>().setSize({2000, 1, 2000});

        // A 2 m cube on its edge: the diamond |x| + |y - 5| <= sqrt 2.
        auto& diamond = w.object("Diamond");
        // The turn points the cube's edges along X and Y: at z = 0 it reaches from y = 5 - 1.414
        // to 5 + 1.414, and its faces have normals halfway between the axes.
        diamond.transform().setPositionAndRotation({0, 5, 0}, Quat::euler(0, 0, 45));
        diamond.addComponent<engine::BoxCollider>().setSize({2, 2, 2});

        // Scaled with a centre: x 19..21, y 0.25..0.75, z -1.5..1.5.
        auto& slab = w.object("Slab");
        slab.transform().setPosition({20, 0, 0});
        slab.transform().setLocalScale({2, 0.5f, 3});
        // The centre is scaled along with the size: 1 * 0.5 puts the middle at y = 0.5, and the
        // scaled height of 0.5 reaches 0.25 either side of it.
        slab.addComponent<engine::BoxCollider>().setCenter({0, 1, 0});

        // Stretched along its own X, then turned to lie along Z: x 39.5..40.5, y 0.5..1.5,
        // z -2..2.
        auto& beam = w.object("Beam");
        beam.transform().setPositionAndRotation({40, 1, 0}, Quat::euler(0, 90, 0));
        // The scale acts along the object's own axes before the turn. Were it applied in world
        // axes, the beam would be 4 long in X and the ray down at x = 40.6 would hit it instead of
        // the ground.
        beam.transform().setLocalScale({4, 1, 1});
        beam.addComponent<engine::BoxCollider>();

        // A non-uniform scale takes the largest axis: radius 1 around (60, 1, 0).
        auto& ball = w.object("Ball");
        ball.transform().setPosition({60, 0, 0});
        ball.transform().setLocalScale({2, 1, 1});
        auto& sphere = ball.addComponent<engine::SphereCollider>();
        sphere.setRadius(0.5f);
        sphere.setCenter({0, 1, 0});

        // Straight part y 1..3, caps reaching 0.5 and 3.5.
        auto& pill = w.object("Pill");
        pill.transform().setPosition({80, 2, 0});
        auto& capsule = pill.addComponent<engine::CapsuleCollider>();
        capsule.setRadius(0.5f);
        // The height counts both caps, so the straight part is 3 - 2 * 0.5 = 2 long, one either
        // side of the centre at y = 2.
        capsule.setHeight(3);

        // Lying along X: straight part x 99..101 at y = 1.
        auto& lying = w.object("LyingPill");
        lying.transform().setPositionAndRotation({100, 1, 0}, Quat::euler(0, 0, 90));
        auto& lyingCapsule = lying.addComponent<engine::CapsuleCollider>();
        lyingCapsule.setRadius(0.5f);
        lyingCapsule.setHeight(3);

        // Rises from y = 0 at z = -2 to y = 1 at z = 2, with a vertical back there.
        auto& ramp = w.object("Ramp");
        ramp.transform().setPosition({120, 0, 0});
        // The arguments are taken as length along Z, width along X and height, so the ramp fills x
        // 119..121. At z = -1 its surface is at (-1 + 2) / 4 = 0.25, which is why the ray from y =
        // 5 expects 4.75.
        ramp.addComponent<engine::ConvexCollider>().setWedge(4, 2, 1);

        // Twice as high and turned to rise toward +X: y = (x - 140 + 2) / 2.
        auto& turned = w.object("TurnedRamp");
        turned.transform().setPositionAndRotation({140, 0, 0}, Quat::euler(0, 90, 0));
        turned.transform().setLocalScale({1, 2, 1});
        // At x = 141 the surface is at (141 - 138) / 2 = 1.5, so a ray from y = 5 travels 3.5.
        turned.addComponent<engine::ConvexCollider>().setWedge(4, 2, 1);

        // A body of two parts on different layers: y 0.5..1.5 at z = 2 and z = -2.
        auto& car = w.object("Car");
        car.transform().setPosition({160, 1, 0});
        // A kinematic body is not pulled down by gravity, so both parts keep the heights the table
        // counts on.
        car.addComponent<engine::Rigidbody>().setKinematic(true);
        auto& front = w.object("Front", &car);
        front.transform().setLocalPosition({0, 0, 2});
        front.addComponent<engine::BoxCollider>();
        auto& back = w.object("Back", &car);
        back.transform().setLocalPosition({0, 0, -2});
        // Only this part leaves the default layer. The two parts share one body, so masking layer
        // 6 shows that a mask is applied to each part and not to the body as a whole.
        back.setLayer(6);
        back.addComponent<engine::BoxCollider>();

        trigger("Zone", {180, 2, 0}, {2, 2, 2});  // y 1..3
    }
};

struct ShapeRay {
    // Also becomes the test's name, so it must be unique in the table and hold nothing but
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    Vec3 origin;
    Vec3 direction;
    const char* collider;  // none: the ray hits nothing
    // Measured along the normalised direction. For "CapsuleUpperCap" the ray at y = 3.3 passes 0.3
    // above the cap's centre, so it meets the cap sqrt(0.25 - 0.09) = 0.4 before x = 80: 79.6 - 75
    // = 4.6, with normal (-0.4, 0.3) / 0.5. Neither this nor the normal is read when no hit is
    // expected.
    float distance;
    Vec3 normal;
    std::uint32_t mask = AllLayers;
    bool includeTriggers = true;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const ShapeRay& c, std::ostream* os) {
    *os << c.name;
}

const float Root2 = std::sqrt(2.0f);
const Vec3 Up{0, 1, 0};
const Vec3 Down{0, -1, 0};
// The ramp's slope, y - z / 4 = 0.5, and the turned one's, y - (x - 140) / 2 = 1.
const Vec3 Slope = Vec3{0, 1, -0.25f}.normalized();
// Doubling the height steepens the rise from 1 in 4 to 1 in 2, so this is not just the ramp's
// normal turned round: the horizontal part grows from 0.25 to 0.5 before normalising.
const Vec3 TurnedSlope = Vec3{-0.5f, 1, 0}.normalized();

class ShapeRayTest : public ExactRaycastTest, public ::testing::WithParamInterface<ShapeRay> {};

// A row that starts inside a shape expects whatever lies beyond it. From inside the Pill at x = 80
// the ray leaves unseen and first reports the LyingPill, whose cap ends at x = 98.5, so the
// distance is 18.5.
TEST_P(ShapeRayTest, HitsTheSurfaceExactly) {
    const ShapeRay& c = GetParam();
    RaycastHit hit;
    const bool hits =
        physics().raycast(c.origin, c.direction, 1000, hit, c.mask, c.includeTriggers);
    // Fatal, so that an unexpected hit never goes on to compare against a null name, nor an
    // unexpected miss to read the collider.
    ASSERT_EQ(hits, c.collider != nullptr);
    if (!hits) return;
    EXPECT_EQ(hit.collider->gameObject().name(), c.collider);
    EXPECT_NEAR(hit.distance, c.distance, Exact);
    // The point is rebuilt from the row's own numbers, so distance and point must agree with each
    // other too. The direction is normalised first because some rows, such as {1, -1, 0}, are
    // longer than 1.
    expectNear(hit.point, c.origin + c.direction.normalized() * c.distance, Exact);
    expectNear(hit.normal, c.normal, Exact);
}

// One ray a line.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeRayTest,
    ::testing::Values(
        ShapeRay{"TurnedBoxFace", {-5, 5.2f, 0}, {1, 0, 0}, "Diamond", 5 - Root2 + 0.2f,
                 Vec3{-1, 1, 0}.normalized()},
        // Inside the cube's corner were it upright, clear of it on its edge.
        ShapeRay{"PastTheTurnedBoxCorner", {0.9f, 5.9f, -5}, {0, 0, 1}, nullptr, 0, {}},
        ShapeRay{"TurnedBoxFromBelow", {0.5f, 0.1f, 0}, Up, "Diamond", 5 - (Root2 - 0.5f) - 0.1f,
                 Vec3{1, -1, 0}.normalized()},
        ShapeRay{"ScaledBoxTop", {20.9f, 5, 1.4f}, Down, "Slab", 4.25f, Up},
        ShapeRay{"ScaledBoxSide", {15, 0.5f, 0}, {1, 0, 0}, "Slab", 4, {-1, 0, 0}},
        ShapeRay{"BesideTheScaledBox", {21.05f, 5, 0}, Down, "Ground", 5, Up},
        ShapeRay{"TurnedStretchedBoxEnd", {40, 1.2f, -10}, {0, 0, 1}, "Beam", 8, {0, 0, -1}},
        ShapeRay{"TurnedStretchedBoxTop", {40.4f, 5, 1.9f}, Down, "Beam", 3.5f, Up},
        ShapeRay{"BesideTheTurnedBox", {40.6f, 5, 0}, Down, "Ground", 5, Up},
        ShapeRay{"SphereOffCentre", {60.6f, 5, 0}, Down, "Ball", 3.2f, {0.6f, 0.8f, 0}},
        ShapeRay{"SphereFromAfar", {60, 1, -500}, {0, 0, 1}, "Ball", 499, {0, 0, -1}},
        ShapeRay{"SphereSlanted", {55, 6, 0}, {1, -1, 0}, "Ball", 5 * Root2 - 1,
                 Vec3{-1, 1, 0}.normalized()},
        ShapeRay{"BesideTheSphere", {61.05f, 5, 0}, Down, "Ground", 5, Up},
        ShapeRay{"CapsuleTop", {80, 5, 0}, Down, "Pill", 1.5f, Up},
        ShapeRay{"CapsuleSide", {75, 2.8f, 0}, {1, 0, 0}, "Pill", 4.5f, {-1, 0, 0}},
        ShapeRay{"CapsuleUpperCap", {75, 3.3f, 0}, {1, 0, 0}, "Pill", 4.6f, {-0.8f, 0.6f, 0}},
        ShapeRay{"CapsuleLowerCap", {80.3f, 0.01f, 0}, Up, "Pill", 0.59f, {0.6f, -0.8f, 0}},
        ShapeRay{"CapsuleSlantedSide", {76, 6, 0}, {1, -1, 0}, "Pill", 3.5f * Root2, {-1, 0, 0}},
        ShapeRay{"LyingCapsuleBody", {100.5f, 5, 0.3f}, Down, "LyingPill", 5 - 1 - 0.4f,
                 {0, 0.8f, 0.6f}},
        ShapeRay{"LyingCapsuleCap", {101.2f, 5, 0}, Down, "LyingPill", 5 - 1 - std::sqrt(0.21f),
                 Vec3{0.2f, std::sqrt(0.21f), 0} / 0.5f},
        ShapeRay{"LyingCapsuleEnd", {110, 1, 0}, {-1, 0, 0}, "LyingPill", 8.5f, {1, 0, 0}},
        ShapeRay{"WedgeSlopeLow", {120, 5, -1}, Down, "Ramp", 4.75f, Slope},
        ShapeRay{"WedgeSlopeHigh", {120.5f, 5, 1.9f}, Down, "Ramp", 4.025f, Slope},
        ShapeRay{"WedgeSlopeHeadOn", {120, 0.5f, -10}, {0, 0, 1}, "Ramp", 10, Slope},
        ShapeRay{"WedgeBack", {120, 0.5f, 10}, {0, 0, -1}, "Ramp", 8, {0, 0, 1}},
        ShapeRay{"WedgeSide", {115, 0.9f, 1.8f}, {1, 0, 0}, "Ramp", 4, {-1, 0, 0}},
        ShapeRay{"OverTheWedgeBack", {120, 1.1f, 10}, {0, 0, -1}, nullptr, 0, {}},
        ShapeRay{"BesideTheWedge", {121.05f, 5, 0}, Down, "Ground", 5, Up},
        ShapeRay{"TurnedScaledWedge", {141, 5, 0}, Down, "TurnedRamp", 3.5f, TurnedSlope},
        ShapeRay{"TurnedScaledWedgeBack", {150, 1, 0}, {-1, 0, 0}, "TurnedRamp", 8, {1, 0, 0}},
        ShapeRay{"BodyPart", {160, 5, -2}, Down, "Back", 3.5f, Up},
        ShapeRay{"OtherBodyPart", {160, 5, 2}, Down, "Front", 3.5f, Up},
        ShapeRay{"BodyPartMaskedOut", {160, 5, -2}, Down, "Ground", 5, Up, ~layerBit(6)},
        ShapeRay{"BodyPartOnlyLayer", {160, 5, 2}, Down, nullptr, 0, {}, layerBit(6)},
        ShapeRay{"Trigger", {180, 5, 0}, Down, "Zone", 2, Up},
        ShapeRay{"TriggerSkipped", {180, 5, 0}, Down, "Ground", 5, Up, AllLayers, false},
        // A ray that starts inside a collider does not see it.
        ShapeRay{"FromInsideABox", {0, 5, 0}, Down, "Ground", 5, Up},
        ShapeRay{"FromInsideASphere", {60, 1, 0}, Down, "Ground", 1, Up},
        ShapeRay{"FromInsideACapsule", {80, 2, 0}, Down, "Ground", 2, Up},
        ShapeRay{"FromInsideAWedge", {120, 0.1f, 0}, Down, "Ground", 0.1f, Up},
        ShapeRay{"FromInsideABodyPart", {160, 1, -2}, Down, "Ground", 1, Up},
        ShapeRay{"FromInsideATrigger", {180, 2, 0}, Down, "Ground", 2, Up},
        ShapeRay{"FromInsideOutward", {60, 1, 0}, Up, nullptr, 0, {}},
        ShapeRay{"FromInsideToTheNext", {80, 1, 0}, {1, 0, 0}, "LyingPill", 18.5f, {-1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(ExactRaycastTest, ReachEndsBeforeOrAtTheSurface) {
    // The Pill's top is at y = 3.5, 1.5 below the start. The two reaches fall 0.0001 either side
    // of that, and the ground, 5 away, is out of range for both, so the first cast can find
    // nothing at all.
    RaycastHit hit;
    EXPECT_FALSE(physics().raycast({80, 5, 0}, Down, 1.4999f, hit));
    EXPECT_TRUE(physics().raycast({80, 5, 0}, Down, 1.5001f, hit));
    EXPECT_NEAR(hit.distance, 1.5f, Exact);
}

TEST_F(ExactRaycastTest, MovedCollidersAreProbedWhereTheyNowAre) {
    auto* pill = w.engine().find("Pill");
    ASSERT_NE(pill, nullptr);
    pill->transform().setPosition({80, 4, 0});
    // No frame is run, so this call is what carries the new position over to the ray test. The top
    // is now at 4 + 1.5 = 5.5, giving 4.5 from y = 10; the old place would give 6.5.
    physics().syncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(physics().raycast({80, 10, 0}, Down, 20, hit));
    EXPECT_NEAR(hit.distance, 4.5f, Exact);
}

// The probe shared with the vehicle's wheels, on bare Bullet shapes.
TEST(RayShapesTest, StartingInsideHitsAtOnceOnlyWhenAsked) {
    // All four shapes are sized to reach exactly 1 above their centre, so the same rays and
    // expected numbers serve each of them.
    btBoxShape box(btVector3(1, 1, 1));
    btSphereShape ball(1);
    // Bullet's capsule height runs between the centres of the caps, unlike the collider's above: 1
    // / 2 + 0.5 = 1 to the top.
    btCapsuleShape capsule(0.5f, 1);
    btConvexHullShape hull;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f})
            for (float z : {-1.0f, 1.0f}) hull.addPoint(btVector3(x, y, z), false);
    // The corners were added with the bounds update switched off, so the cached box is brought up
    // to date once here. Without this it would not enclose the points.
    hull.recalcLocalAabb();
    btCollisionShape* shapes[] = {&box, &ball, &capsule, &hull};
    const btTransform pose(btQuaternion::getIdentity(), btVector3(0, 2, 0));
    for (btCollisionShape* shape : shapes) {
        SCOPED_TRACE(shape->getName());
        // The ray starts 0.2 above the shape's centre and leaves through its underside. Passing
        // over the inside must also pass over that exit, hence the miss below.
        const btVector3 inside(0, 2.2f, 0), below(0, -8, 0);
        engine::RayShapeHit hit;
        EXPECT_FALSE(
            engine::raycastShape(*shape, pose, inside, below, engine::RayInside::Pass, hit));
        ASSERT_TRUE(engine::raycastShape(*shape, pose, inside, below, engine::RayInside::Hit, hit));
        // No surface has been crossed, so the start itself is the hit: a fraction of exactly 0 and
        // a normal opposite to the ray.
        EXPECT_EQ(hit.fraction, 0);
        EXPECT_NEAR(hit.normal.y(), 1, Exact);  // back along the ray

        // From outside both give the entry, and only a nearer hit replaces the one held.
        const btVector3 above(0, 5, 0), floor(0, 0, 0);
        for (const auto mode : {engine::RayInside::Pass, engine::RayInside::Hit}) {
            // Fresh for each mode, since the hit passed in also limits what may be found: a
            // fraction left from the last round would block the next.
            engine::RayShapeHit outside;
            ASSERT_TRUE(engine::raycastShape(*shape, pose, above, floor, mode, outside));
            // (5 - 3) / 5 = 0.4. There is no room here for a collision margin: a hull padded by
            // 0.04 would give 0.392.
            EXPECT_NEAR(outside.fraction, 0.4f, Exact);  // the top at y = 3
            EXPECT_NEAR(outside.normal.y(), 1, Exact);
            // Pretends that something nearer was already found. The shape at 0.4 must then be
            // refused and the held value left untouched, which is what lets a caller test many
            // shapes with one hit.
            outside.fraction = 0.3f;
            EXPECT_FALSE(engine::raycastShape(*shape, pose, above, floor, mode, outside));
            EXPECT_EQ(outside.fraction, 0.3f);
        }
    }
}

TEST(RayShapesTest, CompoundNamesThePartHit) {
    btBoxShape box(btVector3(1, 1, 1));
    btSphereShape ball(1);
    // A compound keeps pointers to its children and does not own them, so the box and the ball
    // must outlive it. Being declared first, they are destroyed last.
    btCompoundShape compound;
    // Children are numbered in the order they are added: the box is part 0 and the ball part 1.
    compound.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(-3, 0, 0)), &box);
    compound.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(3, 0, 0)), &ball);
    const btTransform pose(btQuaternion(btVector3(0, 1, 0), SIMD_PI), btVector3(10, 0, 0));
    // Turned half round, the ball sits at x = 7 and the box at x = 13.
    engine::RayShapeHit hit;
    // The ball's top at y = 1 gives (5 - 1) / 10 = 0.4. If the turn were ignored the box would be
    // here with the same fraction, so the part number is what tells them apart.
    ASSERT_TRUE(engine::raycastShape(compound, pose, btVector3(7, 5, 0), btVector3(7, -5, 0),
                                     engine::RayInside::Pass, hit));
    EXPECT_EQ(hit.part, 1);
    EXPECT_NEAR(hit.fraction, 0.4f, Exact);
    // The next ray expects part 1 again, so a value left over from the first could hide a wrong
    // answer.
    hit = {};
    // This ray crosses both parts: the ball from x = 6, at 6 / 20 = 0.3, and the box from x = 12,
    // at 0.6. The nearer must win although the box comes first in the compound, and the normal
    // must come back in world axes.
    ASSERT_TRUE(engine::raycastShape(compound, pose, btVector3(0, 0, 0), btVector3(20, 0, 0),
                                     engine::RayInside::Pass, hit));
    EXPECT_EQ(hit.part, 1);
    EXPECT_NEAR(hit.fraction, 0.3f, Exact);
    EXPECT_NEAR(hit.normal.x(), -1, Exact);
}

}  // namespace
