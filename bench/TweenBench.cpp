// Cost of one tween update with a thousand tweens running, and its heap allocations (expected 0).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocCounter.h"
#include "engine/tween/TweenManager.h"

namespace {

constexpr int TweenCount = 1000;
constexpr float Frame = 1.0f / 60.0f;
constexpr float Forever = 1.0e6f;  // nothing completes while we measure

void reportAllocations(benchmark::State& state, std::size_t before) {
    state.counters["allocs/update"] = benchmark::Counter(
        static_cast<double>(bench::allocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["tweens"] = TweenCount;
}

// Labels counting up and fill bars: float tweens through a getter, half of them on real time.
void BM_UpdateThousandFloatTweens(benchmark::State& state) {
    engine::TweenManager tweens;
    std::vector<float> values(TweenCount, 0.0f);
    for (int i = 0; i < TweenCount; ++i) {
        float* v = &values[static_cast<std::size_t>(i)];
        tweens
            .to(
                v, [v] { return *v; }, [v](float x) { *v = x; }, 100.0f, Forever)
            .ease(i % 2 ? engine::Ease::OutQuad : engine::Ease::Linear)
            .realTime(i % 2 == 0);
    }
    tweens.update(Frame, Frame);  // every tween takes its start value
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) {
        tweens.update(Frame, Frame);
        benchmark::DoNotOptimize(values.data());
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_UpdateThousandFloatTweens);

// Coins flying: positions with step handlers and owner tokens, out-flash and curve easings.
void BM_UpdateThousandVectorTweens(benchmark::State& state) {
    engine::TweenManager tweens;
    std::vector<engine::Vec3> positions(TweenCount);
    auto life = std::make_shared<int>(0);
    const engine::AnimationCurve curve = engine::AnimationCurve::easeInOut(0, 0, 1, 1);
    int steps = 0;
    for (int i = 0; i < TweenCount; ++i) {
        engine::Vec3* p = &positions[static_cast<std::size_t>(i)];
        auto b = tweens.fromTo(p, engine::Vec3{}, engine::Vec3{10, 20, 30}, Forever,
                               [p](engine::Vec3 v) { *p = v; });
        b.owner(life).onStep([&steps](engine::Vec3) { ++steps; });
        if (i % 2)
            b.ease(engine::Ease::OutFlash, 3, 0.5f);
        else
            b.ease(curve);
    }
    tweens.update(Frame, Frame);
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) {
        tweens.update(Frame, Frame);
        benchmark::DoNotOptimize(positions.data());
    }
    benchmark::DoNotOptimize(steps);
    reportAllocations(state, before);
}
BENCHMARK(BM_UpdateThousandVectorTweens);

// Pulsing flares: endless two-step sequences going round every few frames.
void BM_UpdateThousandLoopingSequences(benchmark::State& state) {
    engine::TweenManager tweens;
    std::vector<float> values(TweenCount, 0.0f);
    for (int i = 0; i < TweenCount; ++i) {
        float* v = &values[static_cast<std::size_t>(i)];
        auto get = [v] { return *v; };
        auto set = [v](float x) { *v = x; };
        tweens.sequence(v)
            .append(tweens.to(v, get, set, 1.0f, 0.05f).ease(engine::Ease::Linear))
            .append(tweens.to(v, get, set, 0.0f, 0.05f).ease(engine::Ease::Linear))
            .loops(-1);
    }
    tweens.update(Frame, Frame);
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) {
        tweens.update(Frame, Frame);
        benchmark::DoNotOptimize(values.data());
    }
    reportAllocations(state, before);
    // The cost per tween a sequence holds (two each), beside the cost per sequence.
    state.counters["tweens in sequences"] = 2 * TweenCount;
    state.counters["s/tween"] = benchmark::Counter(
        2.0 * TweenCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateThousandLoopingSequences);

}  // namespace

BENCHMARK_MAIN();
