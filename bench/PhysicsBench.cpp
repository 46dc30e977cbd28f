// Cost of the 3D physics layer next to the same work done on Bullet directly: one fixed step of
// a street (9 driven boxes among 200 static blocks), 1,000 ray probes and 1,000 box overlaps.
// Each "Ours" benchmark has a "Bullet" twin; their ratio is the layer's overhead.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_DUMP_STATS
#endif

#include "bench/AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystems.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/PhysicsWorld3D.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr float Step = 0.02f;
constexpr int Cars = 9;
constexpr int Queries = 1000;

// The street, as plain numbers both worlds are built from: blocks on a 10 m grid (20 x 10 of
// them), cars in the lanes between the block columns.
struct Street {
    struct Block {
        float x, z;
    };
    std::vector<Block> blocks;
    std::vector<btVector3> cars;
    std::vector<btVector3> probes;  // query points spread over the street

    Street() {
        for (int i = -10; i < 10; ++i)
            for (int j = -5; j < 5; ++j)
                blocks.push_back({static_cast<float>(i) * 10, static_cast<float>(j) * 10});
        for (int k = -4; k <= 4; ++k)
            cars.emplace_back(5.0f + static_cast<float>(k) * 10, 0.75f, 0);
        unsigned seed = 12345;
        auto next = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return static_cast<float>((seed >> 8) & 0xFFFF) / 65535.0f;
        };
        for (int i = 0; i < Queries; ++i)
            probes.emplace_back(next() * 200 - 100, 0, next() * 100 - 50);
    }
};

const btVector3 BlockHalf(2, 5, 2);
const btVector3 CarHalf(1, 0.75f, 2);

// Drives the cars up and down their lanes, turning every 50 steps.
btVector3 carVelocity(long step) {
    return {0, 0, (step / 50) % 2 == 0 ? 10.0f : -10.0f};
}

struct OurStreet {
    OurStreet() {
        engine::registerEngineSystems(engine);
        engine.log().setEcho(false);
        engine::GameObject& ground = engine.createObject("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<engine::BoxCollider>().setSize({400, 1, 400});
        for (const auto& b : street.blocks) {
            engine::GameObject& o = engine.createObject("Block");
            o.transform().setPosition({b.x, BlockHalf.y(), b.z});
            o.addComponent<engine::BoxCollider>().setSize(
                {BlockHalf.x() * 2, BlockHalf.y() * 2, BlockHalf.z() * 2});
        }
        for (const auto& c : street.cars) {
            engine::GameObject& o = engine.createObject("Car");
            o.transform().setPosition({c.x(), c.y(), c.z()});
            auto& rb = o.addComponent<engine::Rigidbody>();
            rb.setMass(1200);
            o.addComponent<engine::BoxCollider>().setSize(
                {CarHalf.x() * 2, CarHalf.y() * 2, CarHalf.z() * 2});
            cars.push_back(&rb);
        }
        physics = &engine::Physics3D::of(engine);
        physics->prepare();
    }

    void step() {
        const btVector3 v = carVelocity(steps++);
        for (engine::Rigidbody* rb : cars) rb->setVelocity({v.x(), rb->velocity().y, v.z()});
        physics->fixedStep(engine, Step);
    }

    Street street;
    engine::Engine engine;
    engine::Physics3D* physics = nullptr;
    std::vector<engine::Rigidbody*> cars;
    long steps = 0;
};

// How the Bullet twin is set up. Defaults: Bullet as it comes. Tuned: static bounds are not
// recomputed every step, as the layer also arranges. Reported: tuned, and the contacts handed to
// the game the way a game on bare Bullet would do it by hand (below), which is the work the
// layer does for its contact reports.
enum class Twin { Defaults, Tuned, Reported };

// A game's own contact reports on bare Bullet: each touching pair once per step, with its first
// point, normal and the impact speed (velocities before the step), told apart into begin, stay
// and end by the sorted list of the last step's pairs.
struct HandReports {
    struct Pair {
        std::uint64_t key;  // the two bodies' indices, lower first
        btVector3 point, normal, relativeVelocity;
        bool operator<(const Pair& o) const { return key < o.key; }
    };

    void collect(btCollisionDispatcher& dispatcher, const std::vector<btVector3>& before) {
        now.clear();
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            for (int j = 0; j < m->getNumContacts(); ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                if (pt.getDistance() > btScalar(0.01)) continue;
                const int a = m->getBody0()->getUserIndex();
                const int b = m->getBody1()->getUserIndex();
                const btVector3 p = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
                auto velocity = [&before](int body) {
                    return body < static_cast<int>(before.size()) ? before[body] : btVector3(0, 0, 0);
                };
                const auto lo = static_cast<std::uint64_t>(std::min(a, b));
                const auto hi = static_cast<std::uint64_t>(std::max(a, b));
                now.push_back({lo << 32 | hi, p, pt.m_normalWorldOnB, velocity(b) - velocity(a)});
                break;  // one point tells all between two boxes
            }
        }
        std::sort(now.begin(), now.end());
        // Merge with the last step's pairs: begun, stayed, ended.
        std::size_t i = 0, j = 0;
        while (i < now.size() || j < last.size()) {
            if (j == last.size() || (i < now.size() && now[i].key < last[j].key)) {
                handle(now[i++], began);
            } else if (i == now.size() || last[j].key < now[i].key) {
                handle(last[j++], ended);
            } else {
                handle(now[i++], stayed);
                ++j;
            }
        }
        last.swap(now);
    }
    void handle(const Pair& p, int& counter) {
        ++counter;
        speed += p.relativeVelocity.length2() + p.normal.y() + p.point.y();
    }

    std::vector<Pair> now, last;
    int began = 0, stayed = 0, ended = 0;
    btScalar speed = 0;
};

struct BulletStreet {
    explicit BulletStreet(Twin twin = Twin::Defaults)
        : twin(twin),
          dispatcher(&config),
          world(&dispatcher, &broadphase, &solver, &config),
          groundShape(btVector3(200, 0.5f, 200)),
          blockShape(BlockHalf),
          carShape(CarHalf) {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(twin == Twin::Defaults);
        addStatic(groundShape, btVector3(0, -0.5f, 0));
        for (const auto& b : street.blocks)
            addStatic(blockShape, btVector3(b.x, BlockHalf.y(), b.z));
        btVector3 inertia;
        carShape.calculateLocalInertia(1200, inertia);
        for (const auto& c : street.cars) {
            btRigidBody::btRigidBodyConstructionInfo info(1200, nullptr, &carShape, inertia);
            info.m_startWorldTransform.setOrigin(c);
            bodies.push_back(std::make_unique<btRigidBody>(info));
            bodies.back()->setUserIndex(static_cast<int>(cars.size()));  // a car's index
            world.addRigidBody(bodies.back().get());
            cars.push_back(bodies.back().get());
        }
        poses.resize(cars.size());
        before.resize(cars.size());
    }
    ~BulletStreet() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }

    void addStatic(btCollisionShape& shape, const btVector3& at) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &shape);
        info.m_startWorldTransform.setOrigin(at);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        bodies.back()->setUserIndex(Cars + static_cast<int>(bodies.size()));  // past the cars
        world.addRigidBody(bodies.back().get());
    }

    // What any game must do around a step too: drive, step, read the poses and the contacts.
    void step() {
        const btVector3 v = carVelocity(steps++);
        for (std::size_t i = 0; i < cars.size(); ++i) {
            btRigidBody* b = cars[i];
            b->setLinearVelocity(btVector3(v.x(), b->getLinearVelocity().y(), v.z()));
            b->activate(true);
            before[i] = b->getLinearVelocity();
        }
        world.stepSimulation(Step, 0, Step);
        for (std::size_t i = 0; i < cars.size(); ++i) poses[i] = cars[i]->getWorldTransform();
        if (twin == Twin::Reported) {
            reports.collect(dispatcher, before);
            touching = static_cast<int>(reports.last.size());
            return;
        }
        touching = 0;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
            touching += dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0;
    }

    Twin twin;
    Street street;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    btBoxShape groundShape, blockShape, carShape;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> cars;
    std::vector<btTransform> poses;
    std::vector<btVector3> before;
    HandReports reports;
    long steps = 0;
    int touching = 0;
};

void reportAllocations(benchmark::State& state, std::size_t before) {
    state.counters["allocs/iter"] = benchmark::Counter(
        static_cast<double>(bench::allocationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_FixedStep_Ours(benchmark::State& state) {
    OurStreet s;
    for (int i = 0; i < 100; ++i) s.step();  // settled on the ground, contacts found
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) s.step();
    reportAllocations(state, before);
    state.counters["pairs"] = static_cast<double>(s.physics->world().reports().size());
}
BENCHMARK(BM_FixedStep_Ours);

void BM_FixedStep_Bullet(benchmark::State& state) {
    BulletStreet s(static_cast<Twin>(state.range(0)));
    for (int i = 0; i < 100; ++i) s.step();
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) {
        s.step();
        benchmark::DoNotOptimize(s.touching);
    }
    reportAllocations(state, before);
    state.counters["pairs"] = s.touching;
}
// 0: Bullet's defaults; 1: tuned like the layer; 2: tuned, with contact reports by hand. Ours
// over 2 is the layer's own overhead.
BENCHMARK(BM_FixedStep_Bullet)->Arg(0)->Arg(1)->Arg(2);

// Downward probes from 12 m, as the air check of a car does, hitting block tops or the ground.
void BM_RayProbes_Ours(benchmark::State& state) {
    OurStreet s;
    s.step();
    engine::RaycastHit hit;
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) {
        int hits = 0;
        for (const btVector3& p : s.street.probes)
            hits += s.physics->raycast({p.x(), 12, p.z()}, {0, -1, 0}, 20, hit);
        benchmark::DoNotOptimize(hits);
    }
    reportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * Queries);
}
BENCHMARK(BM_RayProbes_Ours);

void BM_RayProbes_Bullet(benchmark::State& state) {
    BulletStreet s;
    s.step();
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) {
        int hits = 0;
        for (const btVector3& p : s.street.probes) {
            const btVector3 from(p.x(), 12, p.z());
            const btVector3 to(p.x(), -8, p.z());
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            s.world.rayTest(from, to, cb);
            hits += cb.hasHit();
        }
        benchmark::DoNotOptimize(hits);
    }
    reportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * Queries);
}
BENCHMARK(BM_RayProbes_Bullet);

// Is a 4 x 2 x 4 m spot free? The test the game makes when it puts a car back on the road.
void BM_OverlapBox_Ours(benchmark::State& state) {
    OurStreet s;
    s.step();
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) {
        int blocked = 0;
        for (const btVector3& p : s.street.probes)
            blocked += s.physics->checkBox({p.x(), 1.5f, p.z()}, {2, 1, 2});
        benchmark::DoNotOptimize(blocked);
    }
    reportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * Queries);
}
BENCHMARK(BM_OverlapBox_Ours);

struct AnyContact : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() <= 0) found = true;
        return 0;
    }
    bool found = false;
};

void BM_OverlapBox_Bullet(benchmark::State& state) {
    BulletStreet s;
    s.step();
    btBoxShape box(btVector3(2, 1, 2));
    btCollisionObject probe;
    probe.setCollisionShape(&box);
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) {
        int blocked = 0;
        for (const btVector3& p : s.street.probes) {
            probe.getWorldTransform().setOrigin(btVector3(p.x(), 1.5f, p.z()));
            AnyContact cb;
            s.world.contactTest(&probe, cb);
            blocked += cb.found;
        }
        benchmark::DoNotOptimize(blocked);
    }
    reportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * Queries);
}
BENCHMARK(BM_OverlapBox_Bullet);

// Instruction counts settle what timings on a shared machine cannot: `--count-steps ours|bullet
// N` runs N fixed steps of one street after the same settling, and tells callgrind to count only
// those (bench/step-instructions runs both and prints the ratio).
int countSteps(const char* which, long n) {
    auto run = [n](auto& s) {
        for (int i = 0; i < 100; ++i) s.step();
        CALLGRIND_ZERO_STATS;
        CALLGRIND_START_INSTRUMENTATION;
        for (long i = 0; i < n; ++i) s.step();
        CALLGRIND_STOP_INSTRUMENTATION;
        CALLGRIND_DUMP_STATS;
    };
    if (std::strcmp(which, "ours") == 0) {
        OurStreet s;
        run(s);
    } else if (std::strcmp(which, "bullet") == 0) {
        BulletStreet s(Twin::Reported);
        run(s);
    } else {
        std::fprintf(stderr, "--count-steps: ours or bullet, not %s\n", which);
        return 2;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--count-steps") == 0)
        return countSteps(argv[2], std::atol(argv[3]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
