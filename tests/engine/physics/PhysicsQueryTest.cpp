/*
 * Checks box overlaps and ray casts in the 3D world: which colliders they find, and how layer
 * masks, triggers and an ignored body narrow the answer. Most scenes are built and queried at
 * once; where something has moved, a sync or a frame comes first so that the query sees the new
 * place. The last part fills a scene with random clutter and requires the bundled ray cast to give
 * exactly the answers of single casts, and its list of gathered candidates to keep the order in
 * which the broadphase itself would visit them.
 */
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/device/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/RayCandidates.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace {

using engine::AllLayers;
using engine::Collider;
using engine::layerBit;
using engine::Quat;
using engine::RaycastHit;
using engine::Vec3;
using physics_test::PhysicsScene;

class PhysicsQueryTest : public PhysicsScene {
protected:
    // A wall 1 m thick standing on x = 0, on layer 5.
    engine::GameObject& wall() {
        // Fills x -0.5..0.5, y 0..3 and z -5..5, the bounds that the overlap spots below are
        // measured against. It has no body, so it is static.
        auto& o = box("Wall", {0, 1.5f, 0}, {1, 3, 10}, /*body=*/false);
        o.setLayer(5);
        return o;
    }
};

struct OverlapCase {
    const char* name;
    // The test's half extents are 1, so the box reaches 1 to each side. "Beside" begins at 1.2 - 1
    // = 0.2, inside the wall's face at 0.5; "JustClear" begins at 0.55 and misses by 0.05; "Above"
    // begins at y = 3.2, over the top at 3.
    Vec3 center;
    std::uint32_t mask;
    bool hitsWall;
};

class OverlapBoxTest : public PhysicsQueryTest,
                       public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapBoxTest, FindsTheWallOnlyWhereItStands) {
    const OverlapCase& c = GetParam();
    auto& wallObject = wall();
    std::vector<Collider*> found;
    const int n = physics().overlapBox(c.center, {1, 1, 1}, Quat::identity(), found, c.mask);
    EXPECT_EQ(n, c.hitsWall ? 1 : 0);
    // Fatal, since the check after it reads the first element.
    ASSERT_EQ(found.size(), c.hitsWall ? 1u : 0u);
    if (c.hitsWall) {
        EXPECT_EQ(found[0], wallObject.getComponent<engine::BoxCollider>());
    }
    // The yes-or-no query must agree with the listing one for the same box and mask.
    EXPECT_EQ(physics().checkBox(c.center, {1, 1, 1}, Quat::identity(), c.mask), c.hitsWall);
}

INSTANTIATE_TEST_SUITE_P(
    Spots, OverlapBoxTest,
    ::testing::Values(OverlapCase{"Beside", {1.2f, 1, 0}, AllLayers, true},
                      OverlapCase{"Away", {3, 1, 0}, AllLayers, false},
                      OverlapCase{"JustClear", {1.55f, 1, 0}, AllLayers, false},
                      OverlapCase{"MaskedOut", {1.2f, 1, 0}, AllLayers & ~layerBit(5), false},
                      OverlapCase{"OnlyItsLayer", {1.2f, 1, 0}, layerBit(5), true},
                      OverlapCase{"Above", {0, 4.2f, 0}, AllLayers, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsQueryTest, RotatedBoxReachesFurther) {
    wall();
    // A 2 m cube centred 1.3 m from the wall's face misses upright; turned by 45° its corner
    // reaches 1.41 m.
    EXPECT_FALSE(physics().checkBox({1.8f, 1, 0}, {1, 1, 1}, Quat::identity()));
    // The half diagonal is 1.414, so the corner reaches x = 1.8 - 1.414 = 0.386, past the wall's
    // face at 0.5. Upright, the box stops at 0.8.
    EXPECT_TRUE(physics().checkBox({1.8f, 1, 0}, {1, 1, 1}, Quat::euler(0, 45, 0)));
}

TEST_F(PhysicsQueryTest, OverlapSkipsTriggersWhenAskedAndListsEachColliderOnce) {
    wall();
    // The coin covers x 1.25..1.75, wholly inside the query's 0.2..2.2, so whether it is counted
    // depends on the trigger flag alone.
    trigger("Coin", {1.5f, 1, 0}, {0.5f, 0.5f, 0.5f});
    std::vector<Collider*> found;
    EXPECT_EQ(physics().overlapBox({1.2f, 1, 0}, {1, 1, 1}, Quat::identity(), found), 2);
    found.clear();
    EXPECT_EQ(physics().overlapBox({1.2f, 1, 0}, {1, 1, 1}, Quat::identity(), found, AllLayers,
                                   /*includeTriggers=*/false),
              1);
    // Appends to what the caller has.
    physics().overlapBox({1.2f, 1, 0}, {1, 1, 1}, Quat::identity(), found);
    // One entry was left by the call without triggers, and this call adds the wall and the coin.
    EXPECT_EQ(found.size(), 3u);
}

TEST_F(PhysicsQueryTest, OverlapNamesThePartOfACompound) {
    auto& car = w.object("Car");
    car.transform().setPosition({10, 0, 0});
    car.addComponent<engine::Rigidbody>().setUseGravity(false);
    auto& front = w.object("Front", &car);
    front.transform().setLocalPosition({0, 0, 2});
    front.addComponent<engine::BoxCollider>();
    auto& back = w.object("Back", &car);
    back.transform().setLocalPosition({0, 0, -2});
    back.addComponent<engine::BoxCollider>();
    std::vector<Collider*> found;
    // The query covers z -2.2..-1.8, within the back part's -2.5..-1.5 and far from the front.
    // Both parts share one body, so finding the body is not enough: the answer must name the right
    // collider.
    physics().overlapBox({10, 0, -2}, {0.2f, 0.2f, 0.2f}, Quat::identity(), found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], back.getComponent<engine::BoxCollider>());
}

// A car looking ahead of itself: its own parts are passed over, everything else still found.
TEST_F(PhysicsQueryTest, OverlapPassesOverTheIgnoredBodysParts) {
    wall();
    auto& car = w.object("Car");
    car.transform().setPosition({2, 1, 0});
    auto& body = car.addComponent<engine::Rigidbody>();
    body.setKinematic(true);
    car.addComponent<engine::BoxCollider>();
    // Given no offset, the bumper lies exactly where the car's own box does. Both cover x 1.5..2.5
    // and so fall inside the query, which makes three with the wall.
    w.object("Bumper", &car).addComponent<engine::BoxCollider>();
    std::vector<Collider*> found;
    EXPECT_EQ(physics().overlapBox({1.2f, 1, 0}, {1, 1, 1}, Quat::identity(), found), 3);
    found.clear();
    // The body is passed as the one to ignore, and that must drop the collider on its own object
    // and the one on its child alike.
    EXPECT_EQ(physics().overlapBox({1.2f, 1, 0}, {1, 1, 1}, Quat::identity(), found, AllLayers,
                                   true, &body),
              1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject().name(), "Wall");
}

TEST_F(PhysicsQueryTest, HiddenObjectIsNotFound) {
    auto& o = wall();
    EXPECT_TRUE(physics().checkBox({1.2f, 1, 0}, {1, 1, 1}));
    // No frame is run between these steps, so hiding and showing must reach the queries at once.
    o.setActive(false);
    EXPECT_FALSE(physics().checkBox({1.2f, 1, 0}, {1, 1, 1}));
    o.setActive(true);
    EXPECT_TRUE(physics().checkBox({1.2f, 1, 0}, {1, 1, 1}));
}

struct RayCase {
    const char* name;
    Vec3 origin;
    // Need not be a unit vector: {0, -4, 0} from y = 5 must still report 5, not 1.25. The slanted
    // {0, -3, 4} has length 5 and falls 0.6 per metre, so 3 / 0.6 = 5. A zero direction counts as
    // a miss.
    Vec3 direction;
    // In world units along the normalised direction, so 4.9 stops just short of ground that is 5
    // away. Infinity is a valid reach too, and must not spoil the distance that is worked out.
    float maxDistance;
    std::uint32_t mask;
    bool hits;
    float distance;
};

class RaycastTest : public PhysicsQueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTest, ProbesTheGround) {
    const RayCase& c = GetParam();
    auto& g = ground();
    g.setLayer(2);
    RaycastHit hit;
    // The result must match in both directions, and a wrong one ends the test before the hit is
    // read.
    ASSERT_EQ(physics().raycast(c.origin, c.direction, c.maxDistance, hit, c.mask), c.hits);
    if (!c.hits) return;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    EXPECT_EQ(hit.collider, g.getComponent<engine::BoxCollider>());
}

INSTANTIATE_TEST_SUITE_P(
    Probes, RaycastTest,
    ::testing::Values(RayCase{"Down", {1, 5, 2}, {0, -1, 0}, 10, AllLayers, true, 5},
                      RayCase{
                          "UnnormalisedDirection", {1, 5, 2}, {0, -4, 0}, 10, AllLayers, true, 5},
                      RayCase{"Slanted", {0, 3, 0}, {0, -3, 4}, 10, AllLayers, true, 5},
                      RayCase{"BeyondReach", {1, 5, 2}, {0, -1, 0}, 4.9f, AllLayers, false, 0},
                      RayCase{"MaskedLayer", {1, 5, 2}, {0, -1, 0}, 10, ~layerBit(2), false, 0},
                      RayCase{"Upward", {1, 5, 2}, {0, 1, 0}, 10, AllLayers, false, 0},
                      RayCase{"NoDirection", {1, 5, 2}, {0, 0, 0}, 10, AllLayers, false, 0},
                      RayCase{"EndlessReach",
                              {1, 5, 2},
                              {0, -1, 0},
                              std::numeric_limits<float>::infinity(),
                              AllLayers,
                              true,
                              5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsQueryTest, RayFindsTheNearestAndCanSkipTriggers) {
    ground();
    trigger("Zone", {0, 2, 0}, {2, 2, 2});  // spans y 1..3
    RaycastHit hit;
    ASSERT_TRUE(physics().raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
    EXPECT_NEAR(hit.distance, 2, 1e-3f);
    // The same hit is passed again, so the ground's distance must replace the zone's nearer one:
    // each cast starts afresh.
    ASSERT_TRUE(physics().raycast({0, 5, 0}, {0, -1, 0}, 10, hit, AllLayers,
                                  /*includeTriggers=*/false));
    EXPECT_NEAR(hit.distance, 5, 1e-3f);
}

TEST_F(PhysicsQueryTest, ProbeFromACarSkipsItsOwnLayer) {
    ground();
    auto& car = box("Car", {0, 1, 0}, {2, 1, 4});
    car.setLayer(7);
    car.getComponent<engine::Rigidbody>()->setKinematic(true);
    RaycastHit hit;
    // The ray starts at the centre of the car's own box, which reaches down to y = 0.5. With the
    // car's layer masked out, the first thing below is the ground, 1 away.
    ASSERT_TRUE(physics().raycast({0, 1, 0}, {0, -1, 0}, 3, hit, ~layerBit(7)));
    EXPECT_NEAR(hit.distance, 1, 1e-3f);
}

TEST_F(PhysicsQueryTest, ShapesAreWhereTheySay) {
    auto& ball = w.object("Ball");
    ball.transform().setPosition({0, 0, 0});
    auto& s = ball.addComponent<engine::SphereCollider>();
    s.setRadius(0.5f);
    s.setCenter({0, 1, 0});
    auto& pill = w.object("Pill");
    pill.transform().setPosition({5, 0, 0});
    auto& c = pill.addComponent<engine::CapsuleCollider>();
    c.setRadius(0.5f);
    c.setHeight(3);
    auto& ramp = w.object("Ramp");
    ramp.transform().setPosition({10, 0, 0});
    // The surface rises by 1 over the 4 from z = -2 to z = 2, so at z = -1 it stands at 1 / 4 =
    // 0.25 and at z = 1.9 at 3.9 / 4 = 0.975.
    ramp.addComponent<engine::ConvexCollider>().setWedge(4, 2, 1);
    auto& scaled = w.object("Scaled");
    scaled.transform().setPosition({15, 0, 0});
    // Makes the unit box 2 on each side around y = 0, so its top is at 1.
    scaled.transform().setLocalScale({2, 2, 2});
    scaled.addComponent<engine::BoxCollider>();

    RaycastHit hit;
    ASSERT_TRUE(physics().raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);  // the centre lifts the sphere
    ASSERT_TRUE(physics().raycast({5, 5, 0}, {0, -1, 0}, 10, hit));
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);  // half the full height
    // The wedge rises toward +Z: low at its back, its full height at the front.
    ASSERT_TRUE(physics().raycast({10, 5, -1}, {0, -1, 0}, 10, hit));
    EXPECT_NEAR(hit.point.y, 0.25f, 0.02f);
    ASSERT_TRUE(physics().raycast({10, 5, 1.9f}, {0, -1, 0}, 10, hit));
    EXPECT_NEAR(hit.point.y, 0.975f, 0.02f);
    ASSERT_TRUE(physics().raycast({15, 5, 0}, {0, -1, 0}, 10, hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);  // scaled by its transform
}

TEST_F(PhysicsQueryTest, QueriesSeeMovesAfterSyncTransforms) {
    auto& o = wall();
    o.transform().setPosition({20, 1.5f, 0});
    // No frame is run, so this alone moves the wall for the queries. It now fills x 19.5..20.5,
    // which the box around 21.2 reaches from 20.2.
    physics().syncTransforms();
    EXPECT_FALSE(physics().checkBox({1.2f, 1, 0}, {1, 1, 1}));
    EXPECT_TRUE(physics().checkBox({21.2f, 1, 0}, {1, 1, 1}));
}

}  // namespace

namespace {

// Only colliders whose transform or a parent's changed are synced: every way of moving a static
// wall must still reach the queries. The wall starts at x = 0 under holder > wall.
TEST_F(PhysicsQueryTest, QueriesSeeAStaticMovedInEveryWay) {
    struct Case {
        const char* what;
        std::function<void(engine::GameObject& holder, engine::GameObject& wall,
                           engine::GameObject& other, engine::Physics3D&)>
            move;
        // Where the wall's centre must be in world space after the move. 0 means it ended where it
        // began, so there is no old place to check for being empty.
        float wallX;
    };
    // The reparenting cases follow from the other object standing at x = 40. Keeping the local
    // pose puts the wall at 40 + 0. Keeping the world pose makes its local x -40, so moving that
    // object on to 50 leaves the wall at 10.
    const Case cases[] = {
        {"its holder moved",
         [](auto& holder, auto&, auto&, auto&) { holder.transform().setPosition({20, 0, 0}); },
         20},
        {"moved twice before a step",
         [](auto&, auto& wall, auto&, auto&) {
             wall.transform().setPosition({20, 1.5f, 0});
             // Both writes come before any sync, and the later one must win.
             wall.transform().setPosition({30, 1.5f, 0});
         },
         30},
        {"moved, synced, moved back",
         [](auto&, auto& wall, auto&, auto& physics) {
             wall.transform().setPosition({20, 1.5f, 0});
             physics.syncTransforms();
             // Back at its first position, but the sync in between has already put the collider at
             // 20, so this must still count as a change.
             wall.transform().setPosition({0, 1.5f, 0});
         },
         0},
        {"its holder moved after the wall was read",
         [](auto& holder, auto& wall, auto&, auto&) {
             // Reads the world position on purpose: anything remembered from this read must not
             // outlive the holder's move that follows.
             wall.transform().position();
             holder.transform().translate({-20, 0, 0});
         },
         -20},
        {"handed to a moved object, keeping its local pose",
         [](auto&, auto& wall, auto& other, auto&) { wall.setParent(&other, false); }, 40},
        {"handed to a moved object, keeping its world pose, then that object moved",
         [](auto&, auto& wall, auto& other, auto&) {
             wall.setParent(&other);
             other.transform().translate({10, 0, 0});
         },
         10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A world for each case, so that no move carries over into the next.
        testing_support::TestWorld world;
        world.frameSeconds = 0.02;
        engine::Physics3D& physics = engine::Physics3D::of(world.engine());
        engine::GameObject& holder = world.object("holder");
        engine::GameObject& other = world.object("other");
        other.transform().setPosition({40, 0, 0});
        engine::GameObject& wall = world.object("wall", &holder);
        wall.transform().setLocalPosition({0, 1.5f, 0});
        wall.addComponent<engine::BoxCollider>().setSize({1, 3, 10});
        // Gets the wall's first placement over with, so that what the later frame has to pick up
        // is the move alone.
        world.frames(2);
        ASSERT_TRUE(physics.checkBox({0, 1, 0}, {0.2f, 0.2f, 0.2f}));
        k.move(holder, wall, other, physics);
        // There is no explicit sync here: an ordinary frame must be enough to bring the move to
        // the queries.
        world.frame();
        EXPECT_TRUE(physics.checkBox({k.wallX, 1, 0}, {0.2f, 0.2f, 0.2f}));
        if (k.wallX != 0) {
            // Finding the wall at its new place is not enough; its old one must be empty as well.
            EXPECT_FALSE(physics.checkBox({0, 1, 0}, {0.2f, 0.2f, 0.2f}));
        }
    }
}

}  // namespace

namespace {

// A street's worth of clutter: coplanar slabs (two surfaces at the same distance), boxes at
// random turns and heights, bodies moving, a trigger, and parts on another layer.
class RayBundleTest : public PhysicsQueryTest {
protected:
    RayBundleTest() {
        ground();
        box("Road", {0, -0.25f, 0}, {8, 0.5f, 40}, false);  // top face flush with the ground's
        // A fixed seed, so the clutter and the rays are the same in each run and a failure can be
        // repeated.
        engine::Random random(7);
        for (int i = 0; i < 60; ++i) {
            const Vec3 at{random.range(-15.0f, 15.0f), random.range(0.0f, 4.0f),
                          random.range(-15.0f, 15.0f)};
            const Vec3 size{random.range(0.3f, 3.0f), random.range(0.3f, 3.0f),
                            random.range(0.3f, 3.0f)};
            auto& o = box("Clutter", at, size, i % 4 == 0);
            o.transform().setRotation(Quat::euler(0, random.range(0.0f, 90.0f), 0));
            if (i % 7 == 0) o.setLayer(3);
            // Every fourth box has a body. Without gravity these stay up among the clutter instead
            // of falling to the ground.
            if (i % 4 == 0) o.getComponent<engine::Rigidbody>()->setUseGravity(false);
        }
        trigger("Zone", {2, 1, 2}, {3, 2, 3});
        // The turns were set after the colliders were made, so frames are run to bring them into
        // the physics world before the tests cast.
        w.frames(3);
        // Carries the generator on from where the clutter left it, so the rays do not repeat the
        // numbers that placed the boxes.
        random_ = random;
    }
    engine::Random random_;
};

// Every probe of a bundle answers exactly as the same probe alone: the same collider (of two at
// the same distance too), distance, point and normal.
TEST_F(RayBundleTest, AnswersAsEachProbeAlone) {
    struct Layers {
        std::uint32_t mask;
        bool triggers;
    };
    for (const Layers l : {Layers{AllLayers, true}, Layers{AllLayers, false},
                           Layers{~layerBit(3), false}}) {
        int hitsSeen = 0;
        for (int i = 0; i < 200; ++i) {
            SCOPED_TRACE(i);
            const Vec3 pivot{random_.range(-16.0f, 16.0f), random_.range(0.2f, 6.0f),
                             random_.range(-16.0f, 16.0f)};
            const Vec3 line{random_.range(-6.0f, 6.0f), random_.range(-6.0f, 1.0f),
                            random_.range(-6.0f, 6.0f)};
            // The five rays run parallel: one from the pivot and four from a cross around it, 0.3
            // away along X and Y.
            const float r = 0.3f;
            const Vec3 origins[] = {pivot, pivot + Vec3{r, 0, 0}, pivot - Vec3{r, 0, 0},
                                    pivot + Vec3{0, r, 0}, pivot - Vec3{0, r, 0}};
            RaycastHit bundle[5];
            // The line serves as direction and also sets the length. A line of (3, -4, 0) is 5
            // long, so each ray may reach 5.3.
            const float reach = line.length() + r;
            int hits = physics().raycastBundle(origins, line, reach, bundle, l.mask, l.triggers);
            for (int k = 0; k < 5; ++k) {
                RaycastHit alone;
                const bool hit =
                    physics().raycast(origins[k], line, reach, alone, l.mask, l.triggers);
                // Takes each single hit off the bundle's count, so the two totals agree exactly
                // when this ends at 0.
                hits -= hit ? 1 : 0;
                hitsSeen += hit ? 1 : 0;
                // Checked on a miss too, where the bundle's entry must hold no collider. It is
                // fatal because comparing distances and normals of two different colliders would
                // tell nothing.
                ASSERT_EQ(bundle[k].collider, hit ? alone.collider : nullptr) << k;
                if (!hit) continue;
                // Exact equality, without a tolerance: the bundle may save work but must not
                // change a single bit of the answer.
                EXPECT_EQ(bundle[k].distance, alone.distance);
                EXPECT_EQ(bundle[k].point, alone.point);
                EXPECT_EQ(bundle[k].normal, alone.normal);
            }
            EXPECT_EQ(hits, 0);
        }
        // Out of 1000 single casts for each setting. Without this the test would also pass if
        // every ray missed.
        EXPECT_GT(hitsSeen, 300);  // most probes meet something
    }
}

// The candidates gathered once are met by each ray as the ray's own broadphase walk meets them.
TEST_F(RayBundleTest, CandidatesComeInTheBroadphasesOwnOrder) {
    btBroadphaseInterface& broadphase = *physics().bulletWorld()->getBroadphase();
    engine::RayCandidates candidates;
    // The rays below stay within 18 of the origin in X and Z and between y -1 and 7, so this
    // region holds each of them with room to spare.
    candidates.gather(broadphase, btVector3(-20, -2, -20), btVector3(20, 8, 20));
    int crossingMany = 0;
    for (int i = 0; i < 300; ++i) {
        const btVector3 from(random_.range(-18.0f, 18.0f), random_.range(-1.0f, 7.0f),
                             random_.range(-18.0f, 18.0f));
        const btVector3 to(random_.range(-18.0f, 18.0f), random_.range(-1.0f, 7.0f),
                           random_.range(-18.0f, 18.0f));
        ASSERT_TRUE(candidates.covers(from, to));
        std::vector<const btCollisionObject*> walked, gathered;
        engine::forEachAlongRay(broadphase, from, to,
                                [&](btCollisionObject& o) { walked.push_back(&o); });
        candidates.forEachAlongRay(from, to,
                                   [&](btCollisionObject& o) { gathered.push_back(&o); });
        // Compares the order as well as the contents. The order matters because it can decide
        // which of two surfaces at the same distance is reported.
        EXPECT_EQ(gathered, walked) << i;
        // Counts the rays that meet at least four objects, where a wrong order has a real chance
        // to show.
        crossingMany += walked.size() > 3 ? 1 : 0;
    }
    EXPECT_GT(crossingMany, 10);  // the rays really cross the clutter
    // The end at z = 30 lies beyond the gathered region's 20, so the candidates must say that they
    // cannot answer for this ray.
    EXPECT_FALSE(candidates.covers(btVector3(0, 0, 0), btVector3(0, 0, 30)));
}

}  // namespace
