/*
 * Checks the samples that AudioSystem mixes from playing sources, and how AudioClip builds its
 * samples. The fixture puts sources playing constant clips into a test world, so the expected
 * output is simple arithmetic on volumes. mix() only reads at each source's cursor and leaves it
 * there, so repeated mixes in one test hear the same moment; the world's frames move time on. The
 * clip tests need no world and cover bad input and samples made on demand.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using ::testing::Each;
using ::testing::FloatEq;
using ::testing::FloatNear;
using testing_support::TestWorld;

namespace {

// Half the output rate, so mixes at the default rate also go through resampling; a constant clip
// stays constant under it.
constexpr int ClipRate = 22050;
constexpr int OutRate = 44100;

// The clip lasts samples / rate seconds.
std::shared_ptr<const AudioClip> constant(float value, int samples, int rate = ClipRate) {
    return AudioClip::fromSamples(
        "hum", std::vector<float>(static_cast<std::size_t>(samples), value), rate);
}

class AudioMixTest : public ::testing::Test {
protected:
    AudioSource& source(float volume, std::shared_ptr<const AudioClip> clip = nullptr,
                        bool loop = false) {
        // Each call adds another object and source to the world, so sources made in one test are
        // heard together.
        AudioSource& s = w.object("speaker").addComponent<AudioSource>();
        s.setVolume(volume);
        s.setLoop(loop);
        if (clip) {
            // The clip goes in before play(), because assigning a clip stops the source. Without a
            // clip the source stays idle, ready for one-shots.
            s.setClip(std::move(clip));
            s.play();
        }
        return s;
    }
    // Mixes into a buffer full of garbage, so anything not written shows.
    std::vector<float> mix(int frames, int channels = 2, int rate = OutRate) {
        std::vector<float> out(static_cast<std::size_t>(frames * channels), 7.0f);
        audio().mix(out.data(), frames, rate, channels);
        return out;
    }
    AudioSystem& audio() { return AudioSystem::of(w.engine()); }

    TestWorld w;
    std::shared_ptr<const AudioClip> hum = constant(0.4f, ClipRate);  // one second
};

}  // namespace

TEST_F(AudioMixTest, ConstantClipAtHalfVolumeGivesHalfTheSampleOnBothChannels) {
    source(0.5f, hum);
    EXPECT_THAT(mix(256), Each(FloatEq(0.2f)));
    // In mono the value is still 0.4 * 0.5 = 0.2, not the sum of two channels.
    EXPECT_THAT(mix(256, 1), Each(FloatEq(0.2f)));
}

TEST_F(AudioMixTest, SourcesAndOneShotsSum) {
    source(0.5f, hum);
    source(0.5f, hum);
    AudioSource& fx = source(0.5f);
    fx.playOneShot(hum, 0.5f);  // 0.4 * 0.5 * 0.5
    // Two clips give 0.2 each and the one-shot 0.1.
    EXPECT_THAT(mix(128), Each(FloatEq(0.5f)));
}

TEST_F(AudioMixTest, LoudSumIsClippedToFullScale) {
    for (int i = 0; i < 3; ++i) source(1, constant(0.8f, ClipRate));
    for (int i = 0; i < 3; ++i) source(1, constant(-0.8f, ClipRate));
    // The positive and negative sources cancel, so clipping happens only on the total.
    EXPECT_THAT(mix(64), Each(FloatNear(0.0f, 1e-6f)));
    // Five sources at 0.8 against three at -0.8 leave 1.6, which is cut to 1.
    source(1, constant(0.8f, ClipRate));
    source(1, constant(0.8f, ClipRate));
    EXPECT_THAT(mix(64), Each(FloatEq(1.0f)));
}

TEST_F(AudioMixTest, SilentWhenPausedGloballyOrOnTheSourceOrMuted) {
    AudioSource& s = source(0.5f, hum);
    audio().setPaused(true);
    EXPECT_THAT(mix(64), Each(FloatEq(0.0f)));
    audio().setPaused(false);
    s.pause();
    EXPECT_THAT(mix(64), Each(FloatEq(0.0f)));
    s.unPause();
    s.setMute(true);
    EXPECT_THAT(mix(64), Each(FloatEq(0.0f)));
    s.setMute(false);
    // The level is back only if all three kinds of silence were really lifted.
    EXPECT_THAT(mix(64), Each(FloatEq(0.2f)));
}

TEST_F(AudioMixTest, ReadsAtTheCursorAndEndsWithTheClipUnlessLooping) {
    // 100 samples at 1000 Hz, mixed at 1000 Hz from the middle.
    auto shortHum = constant(0.4f, 100, 1000);
    AudioSource& once = source(1, shortHum);
    // 0.05 s at 1000 Hz is sample 50, so 50 samples remain: out[49] is the last of them and
    // out[50] is silence.
    once.setTime(0.05);
    auto out = mix(100, 1, 1000);
    EXPECT_FLOAT_EQ(out[49], 0.4f);
    EXPECT_FLOAT_EQ(out[50], 0.0f);

    once.setLoop(true);
    // The mix left the cursor at sample 50, so a loop fills the buffer with the second half and
    // then the first.
    EXPECT_THAT(mix(100, 1, 1000), Each(FloatEq(0.4f)));
}

TEST_F(AudioMixTest, MixMovesNothingAndTheFrameDoes) {
    AudioSource& s = source(1, hum);
    // Each mix covers a full second, the whole clip, so a mix that advanced the cursor could not
    // go unnoticed.
    mix(OutRate);
    mix(OutRate);
    EXPECT_EQ(s.time(), 0.0);
    w.frame();
    EXPECT_NEAR(s.time(), w.frameSeconds, 1e-9);
}

TEST_F(AudioMixTest, ResamplesByInterpolatingBetweenSamples) {
    // A ramp 0, 1 at 2 Hz read at 4 Hz gives 0, 0.5, 1, then the hold of the last sample.
    source(1, AudioClip::fromSamples("ramp", {0.0f, 1.0f}, 2));
    // Each output frame steps 2 / 4 = 0.5 of a sample, so the positions read are 0, 0.5, 1 and
    // 1.5.
    auto out = mix(4, 1, 4);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[1], 0.5f);
    EXPECT_FLOAT_EQ(out[2], 1.0f);
    EXPECT_FLOAT_EQ(out[3], 1.0f);
}

TEST(AudioClipBuild, BadInputGivesAnEmptyClipAndBadSamplesAreSilenced) {
    // A rate of zero must not reach the division that gives the length.
    EXPECT_EQ(AudioClip::fromSamples("x", {0.1f}, 0)->length(), 0.0f);
    EXPECT_FALSE(AudioClip::fromSamples("x", {}, 22050)->hasSamples());
    EXPECT_EQ(AudioClip::silent("x", -3)->length(), 0.0f);
    auto c = AudioClip::fromSamples("x", {0.1f, std::numeric_limits<float>::infinity()}, 2);
    // Only the infinite sample is silenced; it still counts towards the length, 2 samples / 2 Hz =
    // 1 s.
    EXPECT_EQ(c->samples()[1], 0.0f);
    EXPECT_FLOAT_EQ(c->length(), 1.0f);
    auto g = AudioClip::generate("sq", 0.5f, 100, [](double t) { return t < 0.25 ? 1.0f : -1.0f; });
    // 0.5 s at 100 Hz is 50 samples.
    EXPECT_EQ(g->samples().size(), 50u);
    EXPECT_FLOAT_EQ(g->length(), 0.5f);
}

TEST(AudioClipBuild, DeferredSamplesAreMadeOnceWhenFirstRead) {
    int made = 0;
    auto c = AudioClip::deferred("later", 4, 2, [&made] {
        ++made;
        return std::vector<float>{0.25f, -0.5f, 1.0f, 0.0f};
    });
    // A run that never mixes knows the clip's length and that it sounds, and pays nothing.
    EXPECT_FLOAT_EQ(c->length(), 2.0f);
    EXPECT_TRUE(c->hasSamples());
    EXPECT_EQ(c->sampleRate(), 2);
    EXPECT_EQ(made, 0);
    EXPECT_THAT(c->samples(), ::testing::ElementsAre(0.25f, -0.5f, 1.0f, 0.0f));
    // The second read must reuse the first one's samples, or made would reach 2.
    EXPECT_THAT(c->samples(), ::testing::SizeIs(4));
    EXPECT_EQ(made, 1);
}

TEST(AudioClipBuild, DeferredSamplesKeepThePromisedCountAndNoBadValues) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        std::vector<float> made;
        std::vector<float> kept;
    };
    // The count of 3 is promised before any sample exists, so whatever the maker returns is fitted
    // to it and the length stays 3 / 3 = 1 s.
    const Case cases[] = {
        {{0.5f}, {0.5f, 0.0f, 0.0f}},               // too few: silence after
        {{0.1f, 0.2f, 0.3f, 0.4f}, {0.1f, 0.2f, 0.3f}},  // too many: cut
        {{inf, -inf, 0.3f}, {0.0f, 0.0f, 0.3f}},
    };
    for (const Case& k : cases) {
        auto c = AudioClip::deferred("x", 3, 3, [&k] { return k.made; });
        EXPECT_EQ(c->samples(), k.kept);
        EXPECT_FLOAT_EQ(c->length(), 1.0f);
    }
    // Nothing sensible to play: an empty clip that never asks for samples.
    bool asked = false;
    // Copies of this lambda share the flag by reference, so a call through any clip would show.
    auto never = [&asked] {
        asked = true;
        return std::vector<float>{1.0f};
    };
    // In turn: no samples promised, no sample rate, and no maker.
    for (auto c : {AudioClip::deferred("x", 0, 22050, never), AudioClip::deferred("x", 5, 0, never),
                   AudioClip::deferred("x", 5, 22050, nullptr)}) {
        EXPECT_FALSE(c->hasSamples());
        EXPECT_EQ(c->length(), 0.0f);
        EXPECT_TRUE(c->samples().empty());
    }
    EXPECT_FALSE(asked);
}
