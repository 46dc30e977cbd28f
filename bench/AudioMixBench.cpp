// Cost of one audio-device buffer from the mixer, which must not touch the heap.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/AllocCounter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystems.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

// A busy street: `sources` looping engines at 22050 Hz, each with two overlapping one-shots,
// mixed into a 1024-frame stereo buffer at 48000 Hz.
void BM_MixBusyStreet(benchmark::State& state) {
    engine::Engine e;
    engine::registerEngineSystems(e);
    e.log().setEcho(false);
    auto hum = engine::AudioClip::generate("engine", 2.0f, 22050, [](double t) {
        return 0.1f * static_cast<float>(std::sin(2 * 3.14159265 * 110 * t));
    });
    auto honk = engine::AudioClip::generate("honk", 1.0f, 22050, [](double t) {
        return 0.1f * static_cast<float>(std::sin(2 * 3.14159265 * 440 * t));
    });
    const auto sources = static_cast<int>(state.range(0));
    for (int i = 0; i < sources; ++i) {
        auto& s = e.createObject("car").addComponent<engine::AudioSource>();
        s.setClip(hum);
        s.setLoop(true);
        s.play();
        s.playOneShot(honk);
        s.playOneShot(honk, 0.5f);
    }
    auto& audio = engine::AudioSystem::of(e);
    std::vector<float> buffer(1024 * 2);
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) {
        audio.mix(buffer.data(), 1024, 48000, 2);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["allocs/iter"] = benchmark::Counter(
        static_cast<double>(bench::allocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MixBusyStreet)->Arg(1)->Arg(16)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
