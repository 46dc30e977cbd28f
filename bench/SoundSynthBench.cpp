// Cost of synthesising the game's sounds: the effects and music once when the first scene is
// built, the radio's stations with every gameplay scene and the first garage scene.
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

void BM_RadioStations(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < game::SoundSynth::RadioStations; ++i)
            benchmark::DoNotOptimize(game::SoundSynth::radioStation(i));
}
BENCHMARK(BM_RadioStations)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
