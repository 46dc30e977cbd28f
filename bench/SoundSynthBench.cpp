// Cost of synthesising the game's sounds, paid when each is first mixed: the effects and music of
// the sound manager, the radio's stations.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "game/core/SoundSynth.h"

namespace {

void heard(const std::shared_ptr<const engine::AudioClip>& clip) {
    benchmark::DoNotOptimize(clip->samples().data());
}

void BM_AllEffects(benchmark::State& state) {
    for (auto _ : state)
        for (const game::SoundData& d : game::SoundSynth::effects()) heard(d.clip);
}
BENCHMARK(BM_AllEffects)->Unit(benchmark::kMillisecond);

void BM_MusicLoops(benchmark::State& state) {
    for (auto _ : state) {
        heard(game::SoundSynth::mainMenuMusic());
        heard(game::SoundSynth::gameplayMusic());
        heard(game::SoundSynth::carDrivingMusic());
    }
}
BENCHMARK(BM_MusicLoops)->Unit(benchmark::kMillisecond);

void BM_RadioStations(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < game::SoundSynth::RadioStations; ++i)
            heard(game::SoundSynth::radioStation(i));
}
BENCHMARK(BM_RadioStations)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
