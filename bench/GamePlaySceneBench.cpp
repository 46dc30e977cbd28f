// The gameplay scene: building the city and its objects, and a frame of the visit once the
// parked cars stand (physics, traffic, character), headless.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "bench/AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystems.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "game/core/ConstantValues.h"
#include "packages/PackageSystems.h"
#include "scenes/GamePlayScene.h"

namespace {

std::unique_ptr<engine::Engine> gameplayEngine() {
    auto e = std::make_unique<engine::Engine>();
    engine::registerEngineSystems(*e);
    packages::registerPackageSystems(*e);
    e->log().setEcho(false);
    e->device().setSystemMemoryMb(8192);
    game::ConstantValues::bindStore(&e->store());
    e->scenes().add(4, "GamePlay", scenes::buildGamePlayScene);
    return e;
}

// Loading replaces the previous copy, so each iteration tears one city down and builds another.
void BM_BuildGamePlayScene(benchmark::State& state) {
    auto e = gameplayEngine();
    std::size_t objects = 0;
    for (auto _ : state) {
        e->loadSceneNow(4);
        objects = e->activeScene().objectCount();
    }
    state.counters["objects"] = static_cast<double>(objects);
    game::ConstantValues::bindStore(nullptr);
}
BENCHMARK(BM_BuildGamePlayScene)->Unit(benchmark::kMillisecond);

void BM_GamePlayFrame(benchmark::State& state) {
    auto e = gameplayEngine();
    e->loadSceneNow(4);
    for (int i = 0; i < 120; ++i) e->runFrame(1.0 / 60);
    // Counted at the malloc level from the first frame after 120 frames of warm-up;
    // CITYROAM_TRACE_MALLOCS=1 prints the call stack of each one.
    bench::traceMallocs(std::getenv("CITYROAM_TRACE_MALLOCS") != nullptr);
    const std::size_t before = bench::mallocCount();
    for (auto _ : state) e->runFrame(1.0 / 60);
    const auto mallocs = static_cast<double>(bench::mallocCount() - before);
    bench::traceMallocs(false);
    state.counters["mallocs/frame"] =
        benchmark::Counter(mallocs, benchmark::Counter::kAvgIterations);
    game::ConstantValues::bindStore(nullptr);
}
BENCHMARK(BM_GamePlayFrame)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
