/*
 * Runs the traffic spawner in a simulated world and checks how many cars are out, where they
 * appear, how they drive and how their objects are reused. Lanes go into the registry; the spawner
 * combines them with a camera and a maximum, and cars then arrive by themselves as frames pass or
 * at a chosen spot through spawnOnLane. Tests step frame by frame where a bound has to hold
 * throughout, and by seconds where the outcome at the end is enough.
 */
#include "packages/traffic/TrafficSpawner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "packages/traffic/LaneTrack.h"
#include "packages/traffic/TrafficCar.h"
#include "packages/traffic/TrafficRegistry.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using traffic::Lane;
using traffic::TrafficCar;
using traffic::TrafficSpawner;

namespace {

// Leaves height out, because the camera stands 2 m above the road and the spawner's ranges are
// compared along the ground.
float flatDistance(Vec3 a, Vec3 b) {
    return Vec3{a.x - b.x, 0, a.z - b.z}.length();
}

// Two opposite loops of a square block around a centre, 200 m a side.
void addBlock(std::vector<Lane>& lanes, Vec3 c) {
    const float h = 100;
    // With +Z forward and +X to the right this runs clockwise, four sides of 200 m. The second
    // loop lies 4 m further out and runs the other way, so its sides are 208 m and the two never
    // share a line.
    Lane cw{{c + Vec3{-h, 0, -h}, c + Vec3{-h, 0, h}, c + Vec3{h, 0, h}, c + Vec3{h, 0, -h}}};
    Lane ccw{{c + Vec3{h + 4, 0, -h - 4}, c + Vec3{h + 4, 0, h + 4}, c + Vec3{-h - 4, 0, h + 4},
              c + Vec3{-h - 4, 0, -h - 4}}};
    lanes.push_back(cw);
    lanes.push_back(ccw);
}

// Holds a registry and a spawner on one object, and a camera that is not yet given to the spawner.
// A test adds its lanes and calls setCamera itself, so it controls when traffic can start.
class TrafficTest : public ::testing::Test {
protected:
    TrafficTest() {
        GameObject& manager = w.object("TrafficManager");
        registry = &manager.addComponent<traffic::TrafficRegistry>();
        spawner = &manager.addComponent<TrafficSpawner>();
        camA = &camera("CameraA", {0, 2, 0});
    }

    Camera& camera(const char* name, Vec3 at) {
        GameObject& o = w.object(name);
        o.transform().setPosition(at);
        return o.addComponent<Camera>();
    }

    // Active traffic car objects in the scene, counted independently of the spawner.
    int shownCars() {
        // Relies on cars being children of the spawner's object and on the search passing over
        // inactive ones, since a car taken off the road is kept as an inactive object.
        std::vector<TrafficCar*> found;
        spawner->gameObject().getComponentsInChildren(found);
        return static_cast<int>(found.size());
    }

    testing_support::TestWorld w;
    traffic::TrafficRegistry* registry = nullptr;
    TrafficSpawner* spawner = nullptr;
    Camera* camA = nullptr;
};

TEST_F(TrafficTest, NeverMoreCarsThanTheMaximumAndEachAppearsOutOfView) {
    addBlock(registry->lanes, {0, 0, 0});
    spawner->setCamera(camA);
    std::map<const TrafficCar*, bool> seen;
    // Sets a maximum and plays the given time one frame at a time, so that even a single frame
    // above the maximum is caught. A failed ASSERT leaves only this lambda, and the checks after
    // the call still run.
    auto run = [&](int maximum, double seconds) {
        spawner->maxTrafficCars = maximum;
        const double end = w.engine().time().realtimeSinceStartup() + seconds;
        while (w.engine().time().realtimeSinceStartup() < end) {
            w.frame();
            ASSERT_LE(spawner->activeCount(), maximum);
            ASSERT_LE(shownCars(), maximum);
            for (TrafficCar* car : spawner->cars()) {
                // Only the first sight of a car tells where it came in; later it may drive into
                // view. A reused car keeps its address and is not checked again.
                if (seen[car]) continue;
                seen[car] = true;
                // New cars come in out of the camera's sight (it looks along +Z with a 60 degree
                // field of view at 16:9: 46 degrees to either side) and not at its feet.
                const Vec3 p = car->transform().position();
                const Vec3 dir = Vec3{p.x, 0, p.z}.normalized();
                // The camera stands at x = z = 0, so the car's flat position is also its direction
                // from the camera. Straight ahead the dot product is 1, at 50 degrees about 0.64,
                // and it shrinks further round; 50 leaves a margin beyond the 46 degrees in view.
                EXPECT_LT(dot(dir, Vec3::forward()), std::cos(50 * Deg2Rad));
                EXPECT_GE(flatDistance(p, camA->transform().position()), spawner->minSpawnDistance);
                EXPECT_LE(flatDistance(p, camA->transform().position()), spawner->radius);
            }
        }
    };
    // The maximum goes up, down, up again and to zero, so both filling and clearing are covered
    // from a road that already has cars.
    run(6, 3);
    EXPECT_EQ(spawner->activeCount(), 6);
    run(2, 2);
    EXPECT_EQ(spawner->activeCount(), 2);
    run(5, 3);
    EXPECT_EQ(spawner->activeCount(), 5);
    run(0, 1);
    EXPECT_EQ(shownCars(), 0);
}

TEST_F(TrafficTest, ALoweredMaximumTakesEffectByTheNextFrame) {
    addBlock(registry->lanes, {0, 0, 0});
    spawner->setCamera(camA);
    spawner->maxTrafficCars = 8;
    w.seconds(3);
    // The road must be full first, or the drop to three below would prove nothing.
    ASSERT_EQ(spawner->activeCount(), 8);
    spawner->maxTrafficCars = 3;
    w.frame();
    EXPECT_EQ(spawner->activeCount(), 3);
    EXPECT_EQ(shownCars(), 3);
    spawner->maxTrafficCars = -4;  // nonsense counts as none
    w.frame();
    EXPECT_EQ(spawner->activeCount(), 0);
}

TEST_F(TrafficTest, FollowsANewCamera) {
    addBlock(registry->lanes, {0, 0, 0});
    // Far more than the size of a block, whose corners lie less than 150 m from its centre, so no
    // car can count as near both cameras.
    const Vec3 far{3000, 0, 0};
    addBlock(registry->lanes, far);
    Camera& camB = camera("CameraB", far + Vec3{0, 2, 0});
    spawner->setCamera(camA);
    spawner->maxTrafficCars = 6;
    w.seconds(3);
    ASSERT_EQ(spawner->activeCount(), 6);
    for (TrafficCar* car : spawner->cars())
        EXPECT_LT(flatDistance(car->transform().position(), {0, 0, 0}), spawner->despawnDistance);

    spawner->setCamera(&camB);
    EXPECT_EQ(spawner->camera(), &camB);
    // The six cars around the first block are now some 3000 m from the camera. They have to go and
    // six others have to appear at the second block within this time.
    w.seconds(3);
    EXPECT_EQ(spawner->activeCount(), 6);
    for (TrafficCar* car : spawner->cars())
        EXPECT_LT(flatDistance(car->transform().position(), far), spawner->despawnDistance);
}

TEST_F(TrafficTest, CarsAreKinematicBodiesMovingAlongTheirLaneAtItsSpeed) {
    registry->lanes.push_back(Lane{{{0, 0, 0}, {0, 0, 600}}, false, 36});  // 10 m/s
    spawner->setCamera(camA);
    spawner->maxTrafficCars = 1;
    // Takes a lane index and a distance along that lane. Unlike cars that arrive by themselves,
    // this one may be put in plain view: it stands 20 m straight ahead of the camera.
    TrafficCar* car = spawner->spawnOnLane(0, 20);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(spawner->spawnOnLane(0, 200), nullptr);  // at the maximum
    EXPECT_EQ(spawner->spawnOnLane(5, 0), nullptr);    // no such lane
    auto* body = car->gameObject().getComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_NE(car->gameObject().getComponent<BoxCollider>(), nullptr);

    w.seconds(2);
    EXPECT_NEAR(car->speed(), 10, 1e-3);
    // 20 m at the start plus 2 s at 10 m/s. The car has to start at lane speed, as a slow pull
    // away from rest would miss the half metre of tolerance.
    EXPECT_NEAR(car->transform().position().z, 40, 0.5);
    EXPECT_NEAR(car->transform().position().x, 0, 1e-3);
    EXPECT_GT(dot(car->transform().forward(), Vec3::forward()), 0.999f);
    // Forces do not move a kinematic body, so its velocity has to follow from the way the car is
    // moved.
    EXPECT_NEAR(body->velocity().length(), 10, 0.1);
}

TEST_F(TrafficTest, StopsForAnObstacleInFrontAndGoesOnWhenItIsGone) {
    registry->lanes.push_back(Lane{{{0, 0, 0}, {0, 0, 600}}, false, 50});
    spawner->setCamera(camA);
    spawner->maxTrafficCars = 1;
    GameObject& obstacle = w.object("Crate");
    obstacle.transform().setPosition({0, 1, 80});
    obstacle.addComponent<BoxCollider>().setSize({3, 2, 1});

    TrafficCar* car = spawner->spawnOnLane(0, 10);
    ASSERT_NE(car, nullptr);
    // The crate is centred at 80 and 1 m deep, which puts its near face at 79.5.
    const float face = 80 - 0.5f;
    for (int i = 0; i < 60 * 8; ++i) {
        w.frame();
        // Position is the middle of the car, so half its length is added to get the front bumper.
        // Checking each frame also catches a car that touches the crate and only then stops.
        ASSERT_LT(car->transform().position().z + spawner->carLength / 2, face);
    }
    EXPECT_NEAR(car->speed(), 0, 0.2);
    EXPECT_TRUE(car->blocked());
    // Stopping is not enough: the car must come close to the crate instead of halting far down the
    // road.
    EXPECT_GT(car->transform().position().z, 60);

    w.engine().destroy(obstacle);
    w.seconds(4);
    EXPECT_FALSE(car->blocked());
    EXPECT_GT(car->speed(), 5);
    // Past the place where the crate stood, so the car really drove on through it.
    EXPECT_GT(car->transform().position().z, 85);
}

// Along an open lane, and round a loop where the last car's leader is the first one past the
// lane's start.
TEST_F(TrafficTest, KeepsItsDistanceBehindASlowerCar) {
    struct Case {
        const char* name;
        bool loop;
        float slowAt, fastAt;
    };
    // Both cases start 60 m apart: 70 - 10 on the open lane, and on the 800 m loop 40 m to its end
    // plus 20 m beyond its start.
    const Case cases[] = {{"open lane", false, 70, 10}, {"across a loop's start", true, 20, 760}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a world of its own, so cars of the first cannot disturb the second; the
        // fixture's world is not used here.
        testing_support::TestWorld world;
        GameObject& manager = world.object("TrafficManager");
        auto& lanes = manager.addComponent<traffic::TrafficRegistry>().lanes;
        auto& traffic = manager.addComponent<TrafficSpawner>();
        GameObject& eye = world.object("Camera");
        if (c.loop) {
            addBlock(lanes, {0, 0, 0});  // lane 0: 800 m round
            // The corner where lane 0 starts and ends, close to both cars.
            eye.transform().setPosition({-100, 2, -100});
        } else {
            lanes.push_back(Lane{{{0, 0, 0}, {0, 0, 800}}, false, 50});
            eye.transform().setPosition({0, 2, 150});  // keeps both cars within its radius
        }
        traffic.setCamera(&eye.addComponent<Camera>());
        traffic.maxTrafficCars = 2;
        // The slower car is held by a handle, like the faster one, so that the loop can check both
        // are still there before reading them.
        const Handle<TrafficCar> slow = traffic.spawnOnLane(0, c.slowAt);
        const Handle<TrafficCar> fast = traffic.spawnOnLane(0, c.fastAt);
        ASSERT_TRUE(slow && fast);
        slow->setMaxSpeed(5);
        // Distance along the lane between the middles of the cars, less one car length: half of
        // each car. ahead also works across the loop's start, where subtracting the two distances
        // would go negative.
        auto gap = [&] {
            return fast->track()->ahead(fast->distanceAlongLane(), slow->distanceAlongLane()) -
                   traffic.carLength;
        };
        float closest = 1e9f;
        // The lane allows about 13.9 m/s against the leader's 5, so on the open lane the gap
        // closes early and the rest of the run shows that it stays steady.
        for (int i = 0; i < 60 * 25; ++i) {
            world.frame();
            ASSERT_TRUE(slow && fast);
            closest = std::min(closest, gap());
        }
        // Settled at the slow car's pace, a standstill gap plus headway behind it, never touching.
        EXPECT_NEAR(fast->speed(), 5, 0.3);
        EXPECT_NEAR(gap(), traffic.minGap + 5 * traffic.headway, 1.5);
        EXPECT_GT(closest, traffic.minGap * 0.5f);
        // Following a slower car does not count as being blocked, which is reported for an
        // obstacle such as the crate above.
        EXPECT_FALSE(fast->blocked());
    }
}

// Steady traffic builds no objects: a car taken off the road is the next car, as good as new.
TEST_F(TrafficTest, ACarTakenOffTheRoadComesBackAsTheNextCar) {
    registry->lanes.push_back(Lane{{{0, 0, 0}, {0, 0, 120}}, false, 36});
    int built = 0;
    // Counts how often the looks are built, which tells a reused car from a new one.
    spawner->carPrefabs.push_back(Prefab{"Taxi", [&built](GameObject&) { ++built; }});
    spawner->setCamera(camA);
    spawner->maxTrafficCars = 1;
    TrafficCar* first = spawner->spawnOnLane(0, 100);
    ASSERT_NE(first, nullptr);
    first->setMaxSpeed(2);
    const Handle<GameObject> object = &first->gameObject();
    // At 2 m/s the remaining 20 m take 10 s, so the car is gone before the 12 s are up.
    w.seconds(12);  // the end of the open lane takes it away
    ASSERT_EQ(spawner->activeCount(), 0);
    ASSERT_TRUE(object);
    // The object is switched off and kept, not destroyed, so it can serve as the next car.
    EXPECT_FALSE(object->activeSelf());

    TrafficCar* again = spawner->spawnOnLane(0, 10);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(&again->gameObject(), object.get());
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(object->activeInHierarchy());
    EXPECT_EQ(shownCars(), 1);
    EXPECT_NEAR(again->distanceAlongLane(), 10, 1e-4);
    EXPECT_NEAR(again->transform().position().z, 10, 1e-3);
    EXPECT_FALSE(again->blocked());
    w.seconds(2);
    EXPECT_NEAR(again->speed(), 10, 1e-3) << "the old car's speed limit went with it";
    // 10 m plus 2 s at 10 m/s; with the old limit of 2 m/s it would only reach 14.
    EXPECT_NEAR(again->transform().position().z, 30, 0.5);
}

TEST_F(TrafficTest, CarsOfTheSceneLooksAreUsedAndHideWithTheSpawner) {
    registry->lanes.push_back(Lane{{{0, 0, 0}, {0, 0, 600}}, false, 50});
    int built = 0;
    spawner->carPrefabs.push_back(Prefab{"Taxi", [&built](GameObject& o) {
                                             ++built;
                                             auto& box = o.addComponent<BoxCollider>();
                                             box.setSize({2, 1.4f, 4.4f});
                                         }});
    spawner->setCamera(camA);
    spawner->maxTrafficCars = 1;
    TrafficCar* car = spawner->spawnOnLane(0, 30);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(car->gameObject().name(), "Taxi");
    // The looks' own collider is kept, not doubled.
    std::vector<Collider*> colliders;
    car->gameObject().getComponentsInChildren(colliders);
    EXPECT_EQ(colliders.size(), 1u);

    // Cars sit below the spawner's object, so switching that off hides them without touching each
    // car.
    spawner->gameObject().setActive(false);
    EXPECT_FALSE(car->gameObject().activeInHierarchy());
}

TEST_F(TrafficTest, RefreshedLanesAreUsedForNewCars) {
    spawner->setCamera(camA);
    spawner->maxTrafficCars = 4;
    w.seconds(1);
    EXPECT_EQ(spawner->activeCount(), 0);  // no lanes yet

    GameObject& lane = w.object("Lane 1", &registry->gameObject());
    const Vec3 points[] = {{-100, 0, -100}, {-100, 0, 100}, {100, 0, 100}, {100, 0, -100}};
    // The points are children of the lane object, which is itself a child of the registry's
    // object; their order is the driving order.
    for (const Vec3& p : points) w.object("Point", &lane).transform().setPosition(p);
    registry->refresh();
    EXPECT_EQ(registry->refreshCount(), 1);
    ASSERT_EQ(registry->lanes.size(), 1u);
    // The spawner is not told about the refresh and has to notice the new lane by itself.
    w.seconds(2);
    EXPECT_EQ(spawner->activeCount(), 4);
}

}  // namespace

namespace {

// A crowded loop: cars of many paces bunch up behind the slow ones and keep crossing the loop's
// start, and half way some are taken off the road; each must go on following the car ahead of
// it, never closing in on any car.
TEST(TrafficCrowd, EveryCarKeepsItsDistanceToTheNearestCarAhead) {
    testing_support::TestWorld world;
    GameObject& manager = world.object("TrafficManager");
    auto& lanes = manager.addComponent<traffic::TrafficRegistry>().lanes;
    auto& traffic = manager.addComponent<TrafficSpawner>();
    addBlock(lanes, {0, 0, 0});  // lanes 0 and 1: 800 m and 832 m round, opposite ways
    GameObject& eye = world.object("Camera");
    eye.transform().setPosition({0, 2, 0});
    traffic.setCamera(&eye.addComponent<Camera>());
    traffic.maxTrafficCars = 40;
    // Both ranges reach far beyond the block, so no car is dropped for its distance and the count
    // changes only with the maximum.
    traffic.radius = 1000;
    traffic.despawnDistance = 2000;
    for (int i = 0; i < 40; ++i) {
        // Even numbers go to lane 0 and odd ones to lane 1, twenty cars each and 37 m apart. The
        // last stands at 19 * 37 = 703 m, short of the end of either loop.
        TrafficCar* car = traffic.spawnOnLane(i % 2, static_cast<float>(i / 2) * 37.0f);
        ASSERT_TRUE(car) << i;
        // Spreads limits from 4 to 14 m/s over neighbouring cars, so fast ones soon run up behind
        // slow ones.
        car->setMaxSpeed(4.0f + static_cast<float>((i * 7) % 11));
    }
    float closest = 1e9f;
    int wraps = 0;
    std::map<const TrafficCar*, float> last;
    for (int frame = 0; frame < 60 * 120; ++frame) {
        if (frame == 60 * 60) traffic.maxTrafficCars = 25;
        world.frame();
        const std::vector<TrafficCar*> cars = traffic.cars();
        for (const TrafficCar* me : cars) {
            auto [seen, fresh] = last.try_emplace(me, me->distanceAlongLane());
            // Distance along a loop only falls when a car passes the start. A car seen for the
            // first time has no earlier value to compare with.
            if (!fresh && me->distanceAlongLane() < seen->second) ++wraps;
            seen->second = me->distanceAlongLane();
            float nearest = 1e9f;
            // Compares with all cars on the same track instead of asking the spawner who leads, so
            // a wrongly chosen leader shows up as a gap that is too small.
            for (const TrafficCar* other : cars)
                if (other != me && other->track() == me->track())
                    nearest = std::min(nearest, me->track()->ahead(me->distanceAlongLane(),
                                                                   other->distanceAlongLane()));
            closest = std::min(closest, nearest - traffic.carLength);
        }
    }
    EXPECT_EQ(traffic.activeCount(), 25);
    EXPECT_GT(wraps, 15);  // cars really crossed the loops' starts
    EXPECT_GT(closest, traffic.minGap * 0.5f);
}

}  // namespace
