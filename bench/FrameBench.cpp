// The cost of the engine's frame itself: components, sequences, the store at frame end.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "bench/AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/store/SettingsStore.h"

namespace {

// The hook does next to nothing, so the time measured is mostly the engine's cost of reaching it.
class Idle : public engine::Component {
public:
    void update() override { ++ticks; }
    int ticks = 0;
};

class Waiter : public engine::Component {
public:
    engine::Routine loop() {
        while (true) co_await engine::nextFrame();
    }
    // A 1 ms wait is shorter than the 16.7 ms frame, so it has run out by the next frame and the
    // sequence is due again each time.
    engine::Routine timed() {
        while (true) co_await engine::seconds(0.001);
    }
};

// Echo is off so that log output does not enter the timings.
std::unique_ptr<engine::Engine> quietEngine() {
    auto e = std::make_unique<engine::Engine>();
    e->log().setEcho(false);
    return e;
}

// Run before the count is read, so that what the first frames set up or grow is not charged to the
// measured ones.
void warm(engine::Engine& e) {
    for (int i = 0; i < 10; ++i) e.runFrame(1.0 / 60);
}

// Frames that create and destroy nothing must allocate nothing.
void reportAllocations(benchmark::State& state, std::size_t before) {
    // Call this after the timing loop, when iterations() is the number of frames run: 500
    // allocations over 1000 frames give 0.5.
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(bench::allocationCount() - before) /
        static_cast<double>(state.iterations()));
}

void BM_EmptyFrame1000Components(benchmark::State& state) {
    auto e = quietEngine();
    for (int i = 0; i < 1000; ++i) e->createObject("o").addComponent<Idle>();
    warm(*e);
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) e->runFrame(1.0 / 60);
    reportAllocations(state, before);
}
BENCHMARK(BM_EmptyFrame1000Components);

// Components that override no hook at all (markers, data holders): a frame should not see them.
class Inert : public engine::Component {};

// The run with 0 objects is the baseline; what the run with 10000 takes beyond it is the price of
// components without hooks.
void BM_FrameHooklessComponents(benchmark::State& state) {
    auto e = quietEngine();
    for (int i = 0; i < state.range(0); ++i) e->createObject("o").addComponent<Inert>();
    warm(*e);
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) e->runFrame(1.0 / 60);
    reportAllocations(state, before);
}
BENCHMARK(BM_FrameHooklessComponents)->Arg(0)->Arg(10000);

void BM_Resume1000WaitingSequences(benchmark::State& state) {
    auto e = quietEngine();
    for (int i = 0; i < 1000; ++i) {
        auto& w = e->createObject("o").addComponent<Waiter>();
        // Argument 0 waits by frame, argument 1 by time, so the two runs compare the kinds of
        // wait.
        w.startRoutine(state.range(0) ? w.timed() : w.loop());
    }
    warm(*e);
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) e->runFrame(1.0 / 60);
    reportAllocations(state, before);
}
BENCHMARK(BM_Resume1000WaitingSequences)->Arg(0)->Arg(1)->ArgName("seconds");

void BM_FrameWithUnchangedFileStore(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "cityroam-framebench";
    // The library may call this function several times while it settles on an iteration count, so
    // each call starts from an empty directory.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "progress.sqlite";
    {
        // The engine lives in this inner scope so that it is gone before the directory is removed
        // below.
        auto e = quietEngine();
        e->setStore(engine::SettingsStore::openFile(file, e->log()));
        for (int i = 0; i < 100; ++i) e->store().setInt("Key_" + std::to_string(i), i);
        e->store().setInt("Coins_", 100);
        // The new keys get their frames to be saved in before the file's time and size are noted;
        // a later save of them would look like a change made by the measured frames.
        warm(*e);
        const auto stamp = std::filesystem::last_write_time(file);
        const auto size = std::filesystem::file_size(file);
        const std::size_t before = bench::allocationCount();
        for (auto _ : state) {
            e->store().setInt("Coins_", 100);  // the same value: no change
            e->runFrame(1.0 / 60);
        }
        reportAllocations(state, before);
        // Both must match, as a rewrite could keep the size; the counter then shows 1, otherwise
        // 0.
        const bool untouched = std::filesystem::last_write_time(file) == stamp &&
                               std::filesystem::file_size(file) == size;
        state.counters["file untouched"] = untouched ? 1 : 0;
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameWithUnchangedFileStore);

}  // namespace

BENCHMARK_MAIN();
