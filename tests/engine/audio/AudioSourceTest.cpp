/*
 * Follows a source's play state and position as a test world's time advances, without looking at
 * any mixed sound. Silent clips serve throughout, since only their lengths matter here. The tests
 * separate three things that can stop the clock: the clip's end, a pause of the source, and a
 * pause of the whole audio system. A parameterised group then checks that hiding, disabling or
 * destroying what carries a source ends everything it plays.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    // Must come first: speaker and source are references into this world and are initialised from
    // it, in order of declaration.
    TestWorld w;
    GameObject& speaker = w.object("speaker");
    AudioSource& source = speaker.addComponent<AudioSource>();
    std::shared_ptr<const AudioClip> oneSecond = AudioClip::silent("beep", 1.0f);
    std::shared_ptr<const AudioClip> halfSecond = AudioClip::silent("tick", 0.5f);
    AudioSystem& audio() { return AudioSystem::of(w.engine()); }
};

}  // namespace

TEST_F(AudioSourceTest, ClipStopsOnceItsLengthHasPlayed) {
    source.setClip(oneSecond);
    source.play();
    w.seconds(0.9);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.9, 1e-6);
    // 0.9 + 0.2 = 1.1 s passes the end of the one-second clip, which stops the source and rewinds
    // it to 0.
    w.seconds(0.2);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0);
    EXPECT_EQ(audio().activeSourceCount(), 0u);
}

TEST_F(AudioSourceTest, LoopingClipWrapsAndKeepsPlaying) {
    source.setClip(oneSecond);
    source.setLoop(true);
    source.play();
    w.seconds(2.5);
    EXPECT_TRUE(source.isPlaying());
    // 2.5 s over a one-second clip is two full rounds and 0.5 s.
    EXPECT_NEAR(source.time(), 0.5, 1e-6);
}

TEST_F(AudioSourceTest, TimeIsRealTimeAndIgnoresTheTimeScale) {
    source.setClip(oneSecond);
    source.play();
    // At scale 0 game time stands still, yet the clip must still end after 1.1 s.
    w.engine().time().setTimeScale(0);
    w.seconds(1.1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, GlobalPauseFreezesTimeAndResumeContinuesFromThere) {
    source.setClip(oneSecond);
    source.play();
    w.seconds(0.5);
    audio().setPaused(true);
    w.seconds(3);
    // Under a global pause the source still reports playing, whereas pause() on the source itself
    // makes isPlaying() false.
    EXPECT_TRUE(source.isPlaying()) << "held, not ended";
    EXPECT_NEAR(source.time(), 0.5, 1e-6);
    audio().setPaused(false);
    w.seconds(0.4);
    EXPECT_TRUE(source.isPlaying());
    // The 3 s spent paused do not count: 0.5 + 0.4 = 0.9.
    EXPECT_NEAR(source.time(), 0.9, 1e-6);
    w.seconds(0.2);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PausedSourceKeepsItsPlaceAndResumes) {
    source.setClip(oneSecond);
    source.play();
    w.seconds(0.3);
    source.pause();
    w.seconds(2);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    EXPECT_NEAR(source.time(), 0.3, 1e-6);
    source.unPause();
    w.seconds(0.5);
    // Only the time outside the pause counts: 0.3 + 0.5 = 0.8.
    EXPECT_NEAR(source.time(), 0.8, 1e-6);

    // play() on a paused source resumes rather than restarts; on a playing one it restarts.
    source.pause();
    source.play();
    EXPECT_NEAR(source.time(), 0.8, 1e-6);
    source.play();
    EXPECT_EQ(source.time(), 0.0);
}

TEST_F(AudioSourceTest, AssigningAClipStopsTheSourceEvenTheSameClip) {
    source.setClip(oneSecond);
    source.play();
    w.seconds(0.2);
    source.setClip(oneSecond);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndIndependently) {
    source.playOneShot(halfSecond);
    w.seconds(0.25);
    source.playOneShot(halfSecond);
    EXPECT_EQ(source.oneShotCount(), 2);
    // No clip was ever set; a running one-shot alone makes the source count as playing.
    EXPECT_TRUE(source.isPlaying());
    w.seconds(0.35);  // the first has run 0.6 s, the second 0.35 s
    EXPECT_EQ(source.oneShotCount(), 1);
    EXPECT_TRUE(source.isPlaying());
    // The second one-shot has now run 0.35 + 0.2 = 0.55 s, past its half second.
    w.seconds(0.2);
    EXPECT_EQ(source.oneShotCount(), 0);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsDoNotDisturbTheClipAndStopEndsBoth) {
    source.setClip(oneSecond);
    source.play();
    w.seconds(0.2);
    source.playOneShot(halfSecond);
    EXPECT_NEAR(source.time(), 0.2, 1e-6);
    // One stop() ends the clip at 0.2 s and the one-shot that has only just begun.
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.oneShotCount(), 0);
}

TEST_F(AudioSourceTest, OneShotsBeyondTheLimitDropTheOldest) {
    // No time passes in the loop, so none of these can end by itself; only the limit keeps the
    // count down.
    for (int i = 0; i < AudioSource::MaxOneShots + 5; ++i) source.playOneShot(halfSecond);
    EXPECT_EQ(source.oneShotCount(), AudioSource::MaxOneShots);
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrOnAHiddenObject) {
    // With no clip set, play() does nothing, and a null one-shot is ignored.
    source.play();
    source.playOneShot(nullptr);
    EXPECT_FALSE(source.isPlaying());
    source.setClip(oneSecond);
    // Now there is a clip, so only the hidden object can keep the source silent.
    speaker.setActive(false);
    source.play();
    source.playOneShot(halfSecond);
    EXPECT_FALSE(source.isPlaying());
}

// Gathers what a silencing case may act on, with the source on the horn and the horn a child of
// the car.
struct Rig {
    TestWorld& w;
    GameObject& car;
    GameObject& horn;
    AudioSource& source;
};

struct SilencingCase {
    const char* what;
    // A plain function pointer, so the lambdas given for it cannot capture and reach everything
    // through the Rig.
    void (*act)(Rig&);
};

class SilencingTest : public ::testing::TestWithParam<SilencingCase> {};

TEST_P(SilencingTest, EndsEverythingOnTheSource) {
    TestWorld w;
    GameObject& car = w.object("car");
    GameObject& horn = w.object("horn", &car);
    Rig rig{w, car, horn, horn.addComponent<AudioSource>()};
    rig.source.setClip(AudioClip::silent("engine", 5));
    // The clip loops and the one-shot lasts 1 s, longer than the frames run here, so only the
    // case's action can end them.
    rig.source.setLoop(true);
    rig.source.play();
    rig.source.playOneShot(AudioClip::silent("honk", 1));
    w.frame();
    GetParam().act(rig);
    // Gives a destroy() that is not immediate a frame to take effect.
    w.frame();
    // Asks the audio system rather than rig.source, which some cases have destroyed by now.
    EXPECT_EQ(AudioSystem::of(w.engine()).activeSourceCount(), 0u);
}

// The last argument turns what into the test's name, so each what must be unique and made of
// letters and digits, without spaces.
INSTANTIATE_TEST_SUITE_P(
    AudioSource, SilencingTest,
    ::testing::Values(SilencingCase{"HideObject", [](Rig& r) { r.horn.setActive(false); }},
                      SilencingCase{"HideParent", [](Rig& r) { r.car.setActive(false); }},
                      SilencingCase{"DisableSource", [](Rig& r) { r.source.setEnabled(false); }},
                      SilencingCase{"DestroyObject", [](Rig& r) { r.w.engine().destroy(r.horn); }},
                      SilencingCase{"DestroyParentAtOnce",
                                    [](Rig& r) { r.w.engine().destroyImmediate(r.car); }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(AudioSourceTest, PlayOnAwakeStartsAgainWhenShownAgain) {
    GameObject& radio = w.object("radio");
    // Hidden before the source is added, so it cannot start until its clip and flag are set.
    radio.setActive(false);
    AudioSource& music = radio.addComponent<AudioSource>();
    music.setClip(oneSecond);
    music.setPlayOnAwake(true);
    EXPECT_FALSE(music.isPlaying());
    radio.setActive(true);
    EXPECT_TRUE(music.isPlaying());
    w.seconds(0.5);
    // Hiding ends playback and showing starts it afresh, so the time is 0 rather than the 0.5 s
    // reached before.
    radio.setActive(false);
    radio.setActive(true);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.time(), 0.0);
}

TEST(AudioSourceSettings, VolumeIsKeptWithinZeroToOne) {
    TestWorld w;
    AudioSource& source = w.object("s").addComponent<AudioSource>();
    // NaN fails every ordered comparison, so a simple clamp could let it through; it has to come
    // out as 0.
    for (auto [in, out] : {std::pair{0.25f, 0.25f},
                           {-1.0f, 0.0f},
                           {3.0f, 1.0f},
                           {std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        source.setVolume(in);
        EXPECT_EQ(source.volume(), out) << in;
    }
}
