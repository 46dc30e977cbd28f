// A frame of the real gameplay scene as a player has it: on foot, at the wheel among 8 traffic
// cars in free roam, and at the wheel with a mission's timer running and its HUD shown; the
// engine's update apart from the render, at 1280x720 and 1920x1080 (each a whole frame read
// back into memory, so the figures include waiting for the GPU; bench/render-threads runs this
// once as it is and once with llvmpipe on 2 threads). Then the frame's curve over the number of
// traffic cars, and a long drive counted at the malloc level. The window frames (update, paint,
// present) need a display: run them alone, `--benchmark_filter=Window` under xvfb-run.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>

#include "app/window/FontCache.h"
#include "app/window/GlContext.h"
#include "app/window/GlFramePainter.h"
#include "app/window/GlOffscreenRenderer.h"
#include "bench/AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystems.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "game/core/ConstantValues.h"
#include "game/gameplay/CarController.h"
#include "game/gameplay/DummyCar.h"
#include "game/gameplay/GamePlay.h"
#include "game/missions/MissionsManager.h"
#include "packages/PackageSystems.h"
#include "packages/traffic/TrafficSpawner.h"
#include "packages/vehicle/VehicleCar.h"
#include "scenes/BuildList.h"

namespace {

enum class Play { OnFoot, Driving, Mission };

struct Visit {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();

    // `traffic` 0 or more sets the spawner's maximum and widens its reach so that many really
    // drive.
    explicit Visit(Play play, int traffic = -1) {
        const bool driving = play != Play::OnFoot;
        engine::registerEngineSystems(*engine);
        packages::registerPackageSystems(*engine);
        engine->log().setEcho(false);
        engine->device().setSystemMemoryMb(8192);  // the tier with 8 traffic cars
        engine->input().setScreenSize({1280, 720});
        game::ConstantValues::bindStore(&engine->store());
        scenes::registerBuildList(engine->scenes());
        engine->loadSceneNow(4);
        frames(60);
        game::GamePlay& gp = *game::GamePlay::instance;
        gp.HideObjectivePanel();
        // Free roam stays free roam however long it is measured: the mission offer would stop
        // the game's time.
        if (play != Play::Mission && gp.missionsManager)
            gp.missionsManager->missionStartTime = std::numeric_limits<int>::max();
        if (driving) {
            // The car of the visit stands at the last spawn point, beside the player.
            engine::GameObject* parked = engine->findAllNamed("DummyCar_0").front();
            gp.currentDummyCar = parked->getComponent<game::DummyCar>();
            gp._DriveCar();
            gp.currentCar->vehCar->setDirectInput(0.6f, 0, 0.15f, false, false);
        }
        if (traffic >= 0 && gp.trafficSpawner) {
            gp.trafficSpawner->maxTrafficCars = traffic;
            gp.trafficSpawner->radius = 2000;
            gp.trafficSpawner->despawnDistance = 2500;
            gp.trafficSpawner->minSpawnDistance = 0;
        }
        frames(600);  // traffic fills in around the camera
        if (play == Play::Mission) {
            // A speed mission that neither ends nor is won while the benchmark runs.
            game::MissionsManager& m = *gp.missionsManager;
            m.missionData = {{game::MissionType::Speed, 100000, 24 * 3600, "bench"}};
            m.GetMission();
            m.Accept_Mission();
            for (int i = 0; i < 1200 && !m.counting(); ++i) frames(1);
            gp.currentCar->vehCar->setDirectInput(0.6f, 0, 0.15f, false, false);
            frames(120);
        }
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

// CITYROAM_TRACE_MALLOCS=1 prints the call stack of every malloc after the warm-up.
bool tracing() {
    return std::getenv("CITYROAM_TRACE_MALLOCS") != nullptr;
}

// Counted from the first frame after the visit's warm-up (the scene built, 60 frames, the car
// entered, 600 frames of traffic filling in), at the malloc level.
void update(benchmark::State& state, Play play) {
    Visit v(play);
    bench::traceMallocs(tracing());
    const std::size_t before = bench::mallocCount();
    for (auto _ : state) v.frames(1);
    const auto mallocs = static_cast<double>(bench::mallocCount() - before);
    bench::traceMallocs(false);
    state.counters["mallocs/frame"] =
        benchmark::Counter(mallocs, benchmark::Counter::kAvgIterations);
    state.counters["traffic"] = v.traffic();
    state.counters["time scale"] = v.engine->time().timeScale();
}

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void render(benchmark::State& state, Play play) {
    Visit v(play);
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    app::GlOffscreenRenderer renderer(v.engine->log());
    if (renderer.render(*v.engine, w, h).empty()) {
        state.SkipWithError(renderer.error().c_str());
        return;
    }
    const double cpuBefore = processSeconds();
    if (state.range(2))
        for (auto _ : state) benchmark::DoNotOptimize(renderer.render(*v.engine, w, h));
    else
        for (auto _ : state) renderer.draw(*v.engine, w, h);
    // The work of every thread, llvmpipe's included: what a frame costs a machine with no
    // cores to spare, and a figure a shared machine's load disturbs far less than the time.
    state.counters["cpu_ms_all_threads"] = benchmark::Counter(
        (processSeconds() - cpuBefore) * 1000, benchmark::Counter::kAvgIterations);
    state.counters["traffic"] = v.traffic();
    state.counters["draw_calls"] = renderer.painter()->drawCalls();
    state.counters["shapes"] = renderer.painter()->worldStats().shapes;
}

// A window's whole frame as the window runs it: the engine's update, the frame painted into
// the window's own buffer and presented. Needs a display (Xvfb will do; llvmpipe presents
// by copying the picture to the X server); skipped without one.
void window(benchmark::State& state, Play play) {
    Visit v(play);
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    std::string error;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    app::GlContext context;
    if (!context.open("cityroam bench", w, h, SDL_WINDOW_SHOWN, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    SDL_GL_SetSwapInterval(0);  // as the window: paced by the game, not the display
    app::FontCache fonts(v.engine->log());
    app::GlFramePainter painter(fonts);
    if (!painter.init(context.gl(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    v.engine->input().setScreenSize({static_cast<float>(w), static_cast<float>(h)});
    auto frame = [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        v.frames(1);
        painter.paint(*v.engine, 0, w, h);
        SDL_GL_SwapWindow(context.window());
    };
    for (int i = 0; i < 10; ++i) frame();
    const double cpuBefore = processSeconds();
    for (auto _ : state) frame();
    context.gl().Finish();
    state.counters["cpu_ms_all_threads"] = benchmark::Counter(
        (processSeconds() - cpuBefore) * 1000, benchmark::Counter::kAvgIterations);
    state.counters["draw_calls"] = painter.drawCalls();
    state.counters["traffic"] = v.traffic();
    painter.release();
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int readBack : {0, 1})
        b->Args({1280, 720, readBack})->Args({1920, 1080, readBack});
    b->Unit(benchmark::kMillisecond);
}

void BM_OnFootUpdate(benchmark::State& s) { update(s, Play::OnFoot); }
void BM_DrivingUpdate(benchmark::State& s) { update(s, Play::Driving); }
void BM_MissionUpdate(benchmark::State& s) { update(s, Play::Mission); }
void BM_OnFootRender(benchmark::State& s) { render(s, Play::OnFoot); }
void BM_DrivingRender(benchmark::State& s) { render(s, Play::Driving); }
void BM_MissionRender(benchmark::State& s) { render(s, Play::Mission); }
BENCHMARK(BM_OnFootUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrivingUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MissionUpdate)->Unit(benchmark::kMicrosecond);
void BM_OnFootWindow(benchmark::State& s) { window(s, Play::OnFoot); }
void BM_DrivingWindow(benchmark::State& s) { window(s, Play::Driving); }
void windowSizes(benchmark::internal::Benchmark* b) {
    b->Args({1920, 1080})->Args({1280, 720})->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(BM_OnFootWindow)->Apply(windowSizes);
BENCHMARK(BM_DrivingWindow)->Apply(windowSizes);
BENCHMARK(BM_OnFootRender)->Apply(sizes);
BENCHMARK(BM_DrivingRender)->Apply(sizes);
BENCHMARK(BM_MissionRender)->Apply(sizes);

// Driving among N traffic cars: the slope says what each car costs.
void BM_DrivingTraffic(benchmark::State& state) {
    Visit v(Play::Driving, static_cast<int>(state.range(0)));
    bench::traceMallocs(tracing());
    const std::size_t before = bench::mallocCount();
    for (auto _ : state) v.frames(1);
    const auto mallocs = static_cast<double>(bench::mallocCount() - before);
    bench::traceMallocs(false);
    state.counters["mallocs/frame"] =
        benchmark::Counter(mallocs, benchmark::Counter::kAvgIterations);
    state.counters["traffic"] = v.traffic();
    state.counters["time scale"] = v.engine->time().timeScale();
}
BENCHMARK(BM_DrivingTraffic)->Arg(0)->Arg(8)->Arg(32)->Arg(128)->Arg(512)->Unit(
    benchmark::kMicrosecond);

// Ten minutes of game time at the wheel through traffic after the visit's warm-up, as one
// iteration; every malloc of every library counts.
void BM_TenMinutesDriving(benchmark::State& state) {
    constexpr int Frames = 10 * 60 * 60;
    Visit v(Play::Driving);
    for (auto _ : state) {
        bench::traceMallocs(tracing());
        const std::size_t before = bench::mallocCount();
        v.frames(Frames);
        const auto mallocs = static_cast<double>(bench::mallocCount() - before);
        bench::traceMallocs(false);
        state.counters["mallocs/frame"] = mallocs / Frames;
        state.counters["mallocs"] = mallocs;
        state.counters["traffic"] = v.traffic();
        state.counters["time scale"] = v.engine->time().timeScale();
    }
    state.counters["malloc level"] = bench::countsMalloc() ? 1 : 0;
}
BENCHMARK(BM_TenMinutesDriving)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
