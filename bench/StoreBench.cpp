// Cost of the settings store's end-of-frame write on a real WAL file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/AllocCounter.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

struct BenchStore {
    BenchStore() {
        log.setEcho(false);
        dir = fs::temp_directory_path() / ("cityroam-storebench-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        store = engine::SettingsStore::openFile(dir / "progress.sqlite", log);
        for (int i = 0; i < 100; ++i) keys.push_back("Car_" + std::to_string(i));
    }
    ~BenchStore() {
        store.reset();
        fs::remove_all(dir);
    }

    engine::Log log;
    fs::path dir;
    std::unique_ptr<engine::SettingsStore> store;
    std::vector<std::string> keys;
};

void reportAllocations(benchmark::State& state, std::size_t before) {
    state.counters["allocs/iter"] = benchmark::Counter(
        static_cast<double>(bench::allocationCount() - before), benchmark::Counter::kAvgIterations);
}

// A frame in which 100 keys changed: the sets and the one-transaction flush.
void BM_FlushHundredChangedKeys(benchmark::State& state) {
    BenchStore b;
    int value = 0;
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) {
        ++value;
        for (const auto& key : b.keys) b.store->setInt(key, value);
        b.store->flush();
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_FlushHundredChangedKeys);

// The same followed by save(), which also checkpoints the journal into the file.
void BM_SaveHundredChangedKeys(benchmark::State& state) {
    BenchStore b;
    int value = 0;
    for (auto _ : state) {
        ++value;
        for (const auto& key : b.keys) b.store->setInt(key, value);
        b.store->save();
    }
}
BENCHMARK(BM_SaveHundredChangedKeys);

// The common frame: nothing changed, so nothing may be written.
void BM_FlushNothingChanged(benchmark::State& state) {
    BenchStore b;
    for (const auto& key : b.keys) b.store->setInt(key, 1);
    b.store->flush();
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) b.store->flush();
    reportAllocations(state, before);
}
BENCHMARK(BM_FlushNothingChanged);

}  // namespace

BENCHMARK_MAIN();
