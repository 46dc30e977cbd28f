// A frame of the real gameplay scene as a player has it: on foot, and at the wheel among 8
// traffic cars; the engine's update and the software renderer at 1280x720 apart.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/window/OffscreenRenderer.h"
#include "bench/AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "game/core/ConstantValues.h"
#include "game/gameplay/CarController.h"
#include "game/gameplay/DummyCar.h"
#include "game/gameplay/GamePlay.h"
#include "packages/traffic/TrafficSpawner.h"
#include "packages/vehicle/VehicleCar.h"
#include "scenes/BuildList.h"

namespace {

struct Visit {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();

    explicit Visit(bool driving) {
        engine->log().setEcho(false);
        engine->device().setSystemMemoryMb(8192);  // the tier with 8 traffic cars
        engine->input().setScreenSize({1280, 720});
        game::ConstantValues::bindStore(&engine->store());
        scenes::registerBuildList(engine->scenes());
        engine->loadSceneNow(4);
        frames(60);
        game::GamePlay& gp = *game::GamePlay::instance;
        gp.HideObjectivePanel();
        if (driving) {
            // The car of the visit stands at the last spawn point, beside the player.
            engine::GameObject* parked = engine->findAllNamed("DummyCar_0").front();
            gp.currentDummyCar = parked->getComponent<game::DummyCar>();
            gp._DriveCar();
            gp.currentCar->vehCar->setDirectInput(0.6f, 0, 0.15f, false, false);
        }
        frames(600);  // traffic fills in around the camera
    }
    ~Visit() { game::ConstantValues::bindStore(nullptr); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->runFrame(1.0 / 60);
    }
    int traffic() const {
        auto* gp = game::GamePlay::instance;
        return gp && gp->trafficSpawner ? gp->trafficSpawner->activeCount() : 0;
    }
};

void update(benchmark::State& state, bool driving) {
    Visit v(driving);
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) v.frames(1);
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(bench::allocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["traffic"] = v.traffic();
}

void render(benchmark::State& state, bool driving) {
    Visit v(driving);
    app::OffscreenRenderer renderer(v.engine->log());
    for (auto _ : state) benchmark::DoNotOptimize(renderer.render(*v.engine, 1280, 720));
    state.counters["traffic"] = v.traffic();
}

void BM_OnFootUpdate(benchmark::State& s) { update(s, false); }
void BM_OnFootRender(benchmark::State& s) { render(s, false); }
void BM_DrivingUpdate(benchmark::State& s) { update(s, true); }
void BM_DrivingRender(benchmark::State& s) { render(s, true); }
BENCHMARK(BM_OnFootUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OnFootRender)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrivingUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrivingRender)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
