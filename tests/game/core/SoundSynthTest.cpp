/*
 * Checks synthesised sounds as plain sample arrays: level, finite values, length, quiet ends for
 * one-shots and a smooth wrap for loops. expectPlayable holds the checks that effects and loops
 * share, and the Loops table feeds both the wrap test and the repeatability test. The tests keep
 * no state between them, so their order does not matter.
 */
#include "game/core/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

using engine::AudioClip;
using game::SoundName;
using game::SoundSynth;

namespace {

using ClipMaker = std::function<std::shared_ptr<const AudioClip>()>;

// Takes the largest absolute value, so a negative swing counts like a positive one, and an empty
// clip gives 0. A NaN sample is passed over, because std::max keeps its first argument when the
// comparison is false; the finiteness check in expectPlayable is what catches it.
float peakOf(const AudioClip& clip) {
    float peak = 0;
    for (float s : clip.samples()) peak = std::max(peak, std::abs(s));
    return peak;
}

void expectPlayable(const AudioClip& clip, float peak) {
    // ASSERT_TRUE returns from this helper alone, which is why the helper must be void; the
    // calling test carries on with its next line.
    ASSERT_TRUE(clip.hasSamples()) << clip.name();
    EXPECT_EQ(clip.sampleRate(), SoundSynth::SampleRate) << clip.name();
    EXPECT_TRUE(std::all_of(clip.samples().begin(), clip.samples().end(), [](float s) {
        return std::isfinite(s);
    })) << clip.name();
    // The tolerance works both ways: a clip that is too quiet fails just like one that is too
    // loud.
    EXPECT_NEAR(peakOf(clip), peak, 1e-5f) << clip.name();
}

TEST(SoundSynthTest, EveryEffectNameHasAShortCleanClip) {
    const std::vector<game::SoundData> list = SoundSynth::effects();
    // The size has to match before the loop, which indexes the list by enum value.
    ASSERT_EQ(static_cast<int>(list.size()), game::SoundNameCount);
    for (int i = 0; i < game::SoundNameCount; ++i) {
        const game::SoundData& d = list[static_cast<std::size_t>(i)];
        // List order must equal enum order, so that entry i describes the name with value i.
        EXPECT_EQ(d.name, static_cast<SoundName>(i));
        ASSERT_TRUE(d.clip);
        expectPlayable(*d.clip, SoundSynth::EffectPeak);
        EXPECT_GT(d.clip->length(), 0.03f) << d.clip->name();
        EXPECT_LT(d.clip->length(), 1.5f) << d.clip->name();
        // Starting and ending at rest: no click when a one-shot begins or is cut off.
        EXPECT_LT(std::abs(d.clip->samples().front()), 0.01f) << d.clip->name();
        EXPECT_LT(std::abs(d.clip->samples().back()), 0.01f) << d.clip->name();
    }
}

TEST(SoundSynthTest, EffectsSoundDifferent) {
    const std::vector<game::SoundData> list = SoundSynth::effects();
    // Starting j at i + 1 compares each pair once and never a clip with itself: four effects would
    // give six comparisons.
    for (std::size_t i = 0; i < list.size(); ++i)
        for (std::size_t j = i + 1; j < list.size(); ++j)
            EXPECT_NE(list[i].clip->samples(), list[j].clip->samples())
                << list[i].clip->name() << " and " << list[j].clip->name();
}

TEST(SoundSynthTest, ValueOutsideTheNamesHasNoClip) {
    // -1 lies just below the first name and SoundNameCount just past the last, so both edges of
    // the range are covered.
    for (int v : {-1, game::SoundNameCount, 42})
        EXPECT_EQ(SoundSynth::effect(static_cast<SoundName>(v)), nullptr) << v;
}

// Holds makers rather than clips, so no sound is built during static initialisation and a test can
// call the same maker twice.
const std::pair<const char*, ClipMaker> Loops[] = {
    {"main menu", &SoundSynth::mainMenuMusic},
    {"gameplay", &SoundSynth::gameplayMusic},
    {"driving", &SoundSynth::carDrivingMusic},
    {"radio 0", [] { return SoundSynth::radioStation(0); }},
    {"radio 1", [] { return SoundSynth::radioStation(1); }},
    {"radio 2", [] { return SoundSynth::radioStation(2); }},
    {"street ambience", &SoundSynth::streetAmbience},
};

TEST(SoundSynthTest, RadioStationsSoundDifferentAndOnlyThreeExist) {
    const auto a = SoundSynth::radioStation(0), b = SoundSynth::radioStation(1),
               c = SoundSynth::radioStation(2);
    EXPECT_NE(a->samples(), b->samples());
    EXPECT_NE(b->samples(), c->samples());
    EXPECT_NE(a->name(), b->name());
    for (int outside : {-1, SoundSynth::RadioStations, 99})
        EXPECT_EQ(SoundSynth::radioStation(outside), nullptr) << outside;
}

TEST(SoundSynthTest, RadioStaticAndThePhoneRingAreShortCleanEffects) {
    // Both functions need the same signature here, since the braced list must deduce a single
    // element type.
    for (const auto& make : {&SoundSynth::radioTuning, &SoundSynth::phoneRing}) {
        const auto clip = make();
        expectPlayable(*clip, SoundSynth::EffectPeak);
        EXPECT_LT(clip->length(), 1.5f) << clip->name();
        EXPECT_LT(std::abs(clip->samples().front()), 0.01f) << clip->name();
        EXPECT_LT(std::abs(clip->samples().back()), 0.01f) << clip->name();
    }
}

TEST(SoundSynthTest, MusicLoopsLastAFewSecondsAndWrapWithoutASeam) {
    for (const auto& [what, make] : Loops) {
        const auto clip = make();
        expectPlayable(*clip, SoundSynth::MusicPeak);
        EXPECT_GE(clip->length(), 2.0f) << what;
        EXPECT_LE(clip->length(), 8.0f) << what;
        // The jump from the last sample to the first is no bigger than the steps inside.
        const std::vector<float>& s = clip->samples();
        std::vector<float> steps;
        for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
        std::sort(steps.begin(), steps.end());
        // Takes the 99th percentile instead of the maximum, so a few sharp attacks inside the
        // music cannot loosen the limit. With 1001 samples there are 1000 steps and the index is
        // 990, leaving nine steps above it. Multiplying before dividing matters: 99 / 100 on its
        // own is 0 in integers.
        const float typical = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::abs(s.front() - s.back()), typical) << what;
    }
}

TEST(SoundSynthTest, SameSamplesOnEveryRun) {
    // Compares the samples of two separate calls with exact float equality, so a maker whose
    // output varied between calls would fail.
    for (const auto& [what, make] : Loops) EXPECT_EQ(make()->samples(), make()->samples()) << what;
    for (int i = 0; i < game::SoundNameCount; ++i) {
        const auto name = static_cast<SoundName>(i);
        EXPECT_EQ(SoundSynth::effect(name)->samples(), SoundSynth::effect(name)->samples())
            << game::soundNameText(name);
    }
}

}  // namespace
