// Cost of synthesising the game's sounds, done once when the first scene is built.
#include <benchmark/benchmark.h>

#include "game/core/SoundSynth.h"

namespace {

void BM_AllEffects(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(game::SoundSynth::effects());
}
BENCHMARK(BM_AllEffects)->Unit(benchmark::kMillisecond);

void BM_MusicLoops(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::SoundSynth::mainMenuMusic());
        benchmark::DoNotOptimize(game::SoundSynth::gameplayMusic());
        benchmark::DoNotOptimize(game::SoundSynth::carDrivingMusic());
    }
}
BENCHMARK(BM_MusicLoops)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
