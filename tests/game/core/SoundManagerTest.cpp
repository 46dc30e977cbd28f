/*
 * Tests SoundManager on a small rig of one looping music source and one effects source. Each build
 * sets the manager's sources, clips and sound list and then runs a frame, in which it reads the
 * stored volumes and starts the menu music; after that the tests call it and look at the sources,
 * the store and the log. The settings store carries the on/off switch and the volumes between
 * runs. SoundManager::instance is shared by all worlds, so whichever manager comes first holds it
 * until destroyed, and a restart test has to drop the first world before it builds the second.
 */
#include "game/core/SoundManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/store/MemorySettingsBackend.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/core/SoundSynth.h"
#include "tests/game/core/Relaunch.h"
#include "tests/support/TestWorld.h"

using engine::AudioClip;
using engine::AudioSource;
using game::SoundData;
using game::SoundManager;
using game::SoundName;

namespace {

// Differs from the volumes the start cases store (0.3, 0 and 0.6) and from the slider default of
// 0.5, so reading 0.8 means that the manager left the source alone.
constexpr float SceneMusicVolume = 0.8f;

// The first scene's sound manager: a music source that loops and an effects source as children.
struct Rig {
    // These pointers own nothing: the objects belong to the world they were built in, and a rig
    // must not be used after that world or the object is gone.
    SoundManager* manager = nullptr;
    AudioSource* music = nullptr;
    AudioSource* effects = nullptr;
};

class SoundManagerTest : public ::testing::Test {
protected:
    // Puts the rig together inside one construction bracket, so the manager's fields are filled
    // before the frame that starts it. Settings that should affect the start have to be in the
    // store before this call. Calling it twice on one world gives a second manager beside the
    // first.
    Rig build(testing_support::TestWorld& world, std::vector<SoundData> data) {
        engine::Engine& e = world.engine();
        e.beginConstruction();
        engine::GameObject& root = world.object("SoundManager");
        Rig rig;
        rig.music = &world.object("Music", &root).addComponent<AudioSource>();
        rig.music->setLoop(true);
        rig.music->setVolume(SceneMusicVolume);
        rig.effects = &world.object("Effects", &root).addComponent<AudioSource>();
        rig.manager = &root.addComponent<SoundManager>();
        rig.manager->musicSource = rig.music;
        rig.manager->soundSource = rig.effects;
        rig.manager->mainMenuMusic = menu;
        rig.manager->gameplayMusic = walking;
        rig.manager->carDriving = driving;
        rig.manager->soundData = std::move(data);
        e.endConstruction();
        world.frame();  // start
        return rig;
    }
    // The usual list: one effect of 2 seconds that is still sounding after a short wait, and one
    // of 0.1 seconds.
    Rig build(testing_support::TestWorld& world) {
        return build(world, {{SoundName::Win, win}, {SoundName::Button_Click, click}});
    }
    Rig build(std::vector<SoundData> data) { return build(w, std::move(data)); }
    Rig build() { return build(w); }

    engine::SettingsStore& store() { return w.engine().store(); }

    testing_support::TestWorld w;
    // The music lasts 30 seconds, longer than the tests here play it, so a position of 0 means a
    // restart and not the loop coming round. Being silent, it also adds nothing to the mix.
    std::shared_ptr<const AudioClip> menu = AudioClip::silent("menu", 30);
    std::shared_ptr<const AudioClip> walking = AudioClip::silent("walking", 30);
    std::shared_ptr<const AudioClip> driving = AudioClip::silent("driving", 30);
    std::shared_ptr<const AudioClip> win = AudioClip::silent("win", 2);
    std::shared_ptr<const AudioClip> click = AudioClip::silent("click", 0.1f);
};

// Players' saved settings are found under these exact texts; changing one would make the stored
// value unreachable.
TEST_F(SoundManagerTest, KeyTextsAreTheStoredOnes) {
    EXPECT_EQ(SoundManager::soundPref, "Sound");
    EXPECT_EQ(SoundManager::soundVolPref, "Sound_Vol");
    EXPECT_EQ(SoundManager::musicPref, "Music");
    EXPECT_EQ(SoundManager::musicVolPref, "Music_Vol");
}

TEST_F(SoundManagerTest, FreshStoreEffectsOnAtFullVolumeAndMenuMusicPlaying) {
    const Rig rig = build();
    EXPECT_FLOAT_EQ(rig.effects->volume(), 1.0f);
    EXPECT_FLOAT_EQ(rig.music->volume(), SceneMusicVolume);  // no music volume stored yet
    EXPECT_EQ(rig.music->clip(), menu);
    EXPECT_TRUE(rig.music->isPlaying());
    // Nothing is stored under Sound yet, so this also shows that a missing key counts as on.
    rig.manager->Sound_Play_Once(SoundName::Win);
    EXPECT_EQ(rig.effects->oneShotCount(), 1);
    EXPECT_EQ(w.engine().device().targetFrameRate(), 60);
    EXPECT_EQ(w.engine().device().sleepTimeout(), engine::Device::NeverSleep);
}

struct StartVolumeCase {
    const char* what;
    bool storeMusicVol;
    float musicVol;
    int music;  // -1: key absent
    float expected;
};

// Pairs the shared rig with a case table, so each row runs as its own test on a fresh store.
class SoundManagerStartVolume : public SoundManagerTest,
                                public ::testing::WithParamInterface<StartVolumeCase> {};

TEST_P(SoundManagerStartVolume, MusicSourceTakesTheStoredVolumeOnlyWhenItMeansSomething) {
    const StartVolumeCase& c = GetParam();
    // Both keys are written before build because the manager takes its starting volume from them
    // as it starts.
    if (c.storeMusicVol) store().setFloat("Music_Vol", c.musicVol);
    if (c.music >= 0) store().setInt("Music", c.music);
    const Rig rig = build();
    EXPECT_FLOAT_EQ(rig.music->volume(), c.expected) << c.what;
}

// A stored volume is passed over in one situation: it is 0 and Music is 0 too, which leaves the
// scene's 0.8. With Music at 1 a stored 0 is taken as meant and silences the source, and 0.6 is
// used even though Music is 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundManagerStartVolume,
    ::testing::Values(StartVolumeCase{"nothing stored", false, 0, -1, SceneMusicVolume},
                      StartVolumeCase{"volume stored", true, 0.3f, -1, 0.3f},
                      StartVolumeCase{"silenced while music is on", true, 0, 1, 0},
                      StartVolumeCase{"music off and silent", true, 0, 0, SceneMusicVolume},
                      StartVolumeCase{"music off but audible", true, 0.6f, 0, 0.6f}));

TEST_F(SoundManagerTest, StoredEffectsVolumeReachesTheSourceAtStart) {
    // Stored ahead of build, so the volume can reach the source without a call to Sound_VolSet.
    store().setFloat("Sound_Vol", 0.4f);
    EXPECT_FLOAT_EQ(build().effects->volume(), 0.4f);
}

TEST_F(SoundManagerTest, VolumeSettersApplyAndStore) {
    const Rig rig = build();
    rig.manager->Sound_VolSet(0.25f);
    rig.manager->Music_Set_Vol(0.7f);
    EXPECT_FLOAT_EQ(rig.effects->volume(), 0.25f);
    EXPECT_FLOAT_EQ(rig.music->volume(), 0.7f);
    // Both the source and the store are checked, since a setter that did one of the two would
    // sound right now and be wrong after a restart, or the other way round.
    EXPECT_FLOAT_EQ(store().getFloat("Sound_Vol"), 0.25f);
    EXPECT_FLOAT_EQ(store().getFloat("Music_Vol"), 0.7f);
}

TEST_F(SoundManagerTest, SlidersShowTheStoredVolumesWithDefaults) {
    const Rig rig = build();
    auto& music = w.object("MusicSlider").addComponent<engine::Slider>();
    auto& sound = w.object("SoundSlider").addComponent<engine::Slider>();
    // Starting from a range of 100 and a value of 30, a slider can show the expected numbers only
    // if the getter sets both.
    for (engine::Slider* s : {&music, &sound}) {
        s->setMaxValue(100);
        s->setValue(30);
    }
    rig.manager->Music_Get_Vol(music);
    rig.manager->Sound_VolGet(sound);
    EXPECT_FLOAT_EQ(music.maxValue(), 1);
    // The sliders have defaults of their own: music shows 0.5 and effects 1 while nothing is
    // stored. The music source itself stays at the scene's 0.8 in that state.
    EXPECT_FLOAT_EQ(music.value(), 0.5f);
    EXPECT_FLOAT_EQ(sound.maxValue(), 1);
    EXPECT_FLOAT_EQ(sound.value(), 1);

    rig.manager->Music_Set_Vol(0.334f);
    rig.manager->Music_Get_Vol(music);
    EXPECT_FLOAT_EQ(music.value(), 0.334f);
}

// The restart is a second run over what the first one's frame wrote to its backend (a file in
// the shared temporary folder was once taken over by another checkout's run of this test).
TEST_F(SoundManagerTest, EffectsStayOffAfterStopAcrossARestart) {
    // Declared outside the block so that the stored settings outlive the first world.
    engine::SettingsMap disk;
    {
        // The block destroys the first world, and its manager with it. If it were still alive, it
        // would hold the shared instance and the second manager would be treated as a newcomer.
        const auto first = game_tests::launch();
        const Rig rig = build(*first);
        rig.manager->Sound_Play_Once(SoundName::Win);
        rig.manager->Sound_Stop();
        EXPECT_EQ(rig.effects->oneShotCount(), 0);  // what was sounding stops too
        // A second request after the stop shows that effects are switched off, and not merely cut
        // short once.
        rig.manager->Sound_Play_Once(SoundName::Win);
        EXPECT_EQ(rig.effects->oneShotCount(), 0);
        // There is no quit here: the frame alone has to bring the setting to the backend.
        first->frame();  // the frame's write
        disk = dynamic_cast<engine::MemorySettingsBackend&>(first->engine().store().backend())
                   .stored();
    }
    const auto second = game_tests::launch(std::move(disk));
    const Rig rig = build(*second);
    // Sound_Stop was not called in this run, so the silence comes from the stored setting.
    rig.manager->Sound_Play_Once(SoundName::Win);
    EXPECT_EQ(rig.effects->oneShotCount(), 0);

    rig.manager->Sound_Resume();
    rig.manager->Sound_Play_Once(SoundName::Win);
    EXPECT_EQ(rig.effects->oneShotCount(), 1);
    EXPECT_EQ(second->engine().store().getInt("Sound"), 1);
}

TEST_F(SoundManagerTest, SpriteToggleSwitchesEffectsAndShowsTheOtherState) {
    const Rig rig = build();
    auto& image = w.object("SoundButton").addComponent<engine::Image>("sound_on");
    // The key is absent, which counts as on, so the first call switches to off, stores 0 and shows
    // the off picture. The sprite shows the state after the switch, not the one before it.
    rig.manager->Sound_Sprites_Set(&image, "sound_on", "sound_off");
    EXPECT_EQ(image.sprite(), "sound_off");
    EXPECT_EQ(store().getInt("Sound", -1), 0);
    rig.manager->Sound_Sprites_Set(&image, "sound_on", "sound_off");
    EXPECT_EQ(image.sprite(), "sound_on");
    EXPECT_EQ(store().getInt("Sound", -1), 1);
    rig.manager->Sound_Sprites_Set(nullptr, "sound_on", "sound_off");  // no button: still toggles
    EXPECT_EQ(store().getInt("Sound", -1), 0);
}

TEST_F(SoundManagerTest, OnlyStoredOneSwitchesEffectsOn) {
    const Rig rig = build();
    // None of these three may start an effect: 2 and -1 are no more on than 0 is. The count is
    // checked once after the loop, as the 2-second clip would still be sounding.
    for (int stored : {2, -1, 0}) {
        store().setInt("Sound", stored);
        rig.manager->Sound_Play_Once(SoundName::Win);
    }
    EXPECT_EQ(rig.effects->oneShotCount(), 0);
    // The garage keeps a float under the same key; an int read of it gives the default (on).
    store().setFloat("Sound", 0.0f);
    rig.manager->Sound_Play_Once(SoundName::Win);
    EXPECT_EQ(rig.effects->oneShotCount(), 1);
}

TEST_F(SoundManagerTest, FirstEntryOfANameWins) {
    const auto shortWin = AudioClip::silent("short win", 0.1f);
    // The same name is listed twice with clips of 0.1 and 2 seconds, so the length of what plays
    // tells which entry was taken.
    const Rig rig = build({{SoundName::Win, shortWin}, {SoundName::Win, win}});
    rig.manager->Sound_Play_Once(SoundName::Win);
    // After 0.5 s the short clip has ended, giving a count of 0; the long one would still count as
    // 1.
    w.seconds(0.5);  // the long clip would still sound
    EXPECT_EQ(rig.effects->oneShotCount(), 0);
}

TEST_F(SoundManagerTest, EffectsOverlapOnTheEffectsSource) {
    const Rig rig = build();
    rig.manager->Sound_Play_Once(SoundName::Win);
    // Effects are added on top of each other: neither another name nor the same name again cuts
    // off what is sounding, so three calls count as three.
    rig.manager->Sound_Play_Once(SoundName::Button_Click);
    rig.manager->Sound_Play_Once(SoundName::Win);
    EXPECT_EQ(rig.effects->oneShotCount(), 3);
}

struct MissingEffectCase {
    const char* what;
    SoundName name;
    const char* logged;
};

class SoundManagerMissingEffect : public SoundManagerTest,
                                  public ::testing::WithParamInterface<MissingEffectCase> {};

// An effect that cannot be played has to leave the running effect and the music as they were, and
// say so in the log.
TEST_P(SoundManagerMissingEffect, PlaysNothingAndDisturbsNothing) {
    const MissingEffectCase& c = GetParam();
    const Rig rig = build({{SoundName::Win, win}, {SoundName::Fail, nullptr}});
    rig.manager->Sound_Play_Once(SoundName::Win);
    // The 2-second clip has 1.5 seconds left, so the count of 1 below is this first effect and not
    // a new one.
    w.seconds(0.5);
    const double musicAt = rig.music->time();

    EXPECT_NO_THROW(rig.manager->Sound_Play_Once(c.name)) << c.what;
    EXPECT_EQ(rig.effects->oneShotCount(), 1) << c.what;
    EXPECT_TRUE(rig.music->isPlaying());
    // No frame passes between the two readings, so the position has to match exactly; a difference
    // would mean that the call touched the music.
    EXPECT_DOUBLE_EQ(rig.music->time(), musicAt);
    EXPECT_TRUE(w.log().contains(c.logged)) << c.what;
}

// Covers the ways to have no clip: the name is not listed, it is listed with a null clip, or the
// value is outside the enum. In the last case there is no name to print, so the log shows the
// number 42.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundManagerMissingEffect,
    ::testing::Values(MissingEffectCase{"no entry", SoundName::Go, "=> no clip for the sound Go"},
                      MissingEffectCase{"entry without a clip", SoundName::Fail,
                                        "=> no clip for the sound Fail"},
                      MissingEffectCase{"not a member", static_cast<SoundName>(42),
                                        "=> no clip for the sound 42"}));

TEST_F(SoundManagerTest, MissingEffectsSourceIsLoggedNotThrown) {
    const Rig rig = build();
    // From here on rig.effects points at a destroyed object, so the checks below use the log and
    // the store instead.
    w.engine().destroyImmediate(rig.effects->gameObject());
    EXPECT_NO_THROW(rig.manager->Sound_Play_Once(SoundName::Win));
    EXPECT_TRUE(w.log().contains("=> the effects source is missing"));
    // The rest of the manager carries on without it.
    rig.manager->Sound_VolSet(0.5f);
    rig.manager->Sound_Stop();
    EXPECT_FLOAT_EQ(store().getFloat("Sound_Vol"), 0.5f);
}

struct MusicCase {
    const char* what;
    // A pointer to the member function lets one test body run the three ways of asking for music.
    void (SoundManager::*set)();
    bool restarts;
};

class SoundManagerMusic : public SoundManagerTest,
                          public ::testing::WithParamInterface<MusicCase> {};

// Menu and gameplay music carry on when asked for again, so returning to the same screen does not
// make the tune jump. The driving music starts over each time.
TEST_P(SoundManagerMusic, AskingAgainRestartsOnlyTheDrivingMusic) {
    const MusicCase& c = GetParam();
    const Rig rig = build();
    (rig.manager->*c.set)();
    w.seconds(1);
    const auto clip = rig.music->clip();
    // The position has to be clearly away from 0 first; otherwise kept and restarted music could
    // not be told apart.
    ASSERT_GT(rig.music->time(), 0.9) << c.what;

    (rig.manager->*c.set)();
    EXPECT_EQ(rig.music->clip(), clip);
    EXPECT_TRUE(rig.music->isPlaying());
    if (c.restarts) {
        // Read before another frame runs, so a restarted clip is at exactly 0.
        EXPECT_DOUBLE_EQ(rig.music->time(), 0) << c.what;
    } else {
        EXPECT_GT(rig.music->time(), 0.9) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundManagerMusic,
    ::testing::Values(MusicCase{"main menu", &SoundManager::SetMainMenuMusic, false},
                      MusicCase{"gameplay", &SoundManager::SetGamePlayMusic, false},
                      MusicCase{"driving", &SoundManager::SetDrivingMusic, true}));

TEST_F(SoundManagerTest, ScreensSwitchTheMusicClip) {
    const Rig rig = build();
    w.seconds(1);
    rig.manager->SetGamePlayMusic();
    EXPECT_EQ(rig.music->clip(), walking);
    // A change of clip begins at the start, whatever position the menu music had reached.
    EXPECT_DOUBLE_EQ(rig.music->time(), 0);
    rig.manager->SetDrivingMusic();
    EXPECT_EQ(rig.music->clip(), driving);
    w.seconds(1);
    rig.manager->SetGamePlayMusic();  // leaving the car
    EXPECT_EQ(rig.music->clip(), walking);
    // The position is not remembered per clip: coming back to the walking music starts it from 0.
    EXPECT_DOUBLE_EQ(rig.music->time(), 0);
    rig.manager->SetMainMenuMusic();
    EXPECT_EQ(rig.music->clip(), menu);
    EXPECT_TRUE(rig.music->isPlaying());
}

TEST_F(SoundManagerTest, MusicPauseKeepsThePosition) {
    const Rig rig = build();
    w.seconds(1);
    rig.manager->Music_Stop();
    const double at = rig.music->time();
    // A full second passes while paused; the position must not move during it.
    w.seconds(1);
    EXPECT_TRUE(rig.music->isPaused());
    EXPECT_DOUBLE_EQ(rig.music->time(), at);
    rig.manager->Music_Resume();
    w.seconds(0.5);
    EXPECT_TRUE(rig.music->isPlaying());
    // Half a second was played, and the 0.4 leaves room for a few frames of slack while still
    // ruling out a restart from 0.
    EXPECT_GT(rig.music->time(), at + 0.4);
}

TEST_F(SoundManagerTest, OneInstanceSurvivesAndANewcomerStaysQuiet) {
    const Rig first = build();
    EXPECT_EQ(SoundManager::instance, first.manager);
    // The first manager moves to the persistent scene, which is what lets it outlive scene loads.
    EXPECT_EQ(&first.manager->scene(), &w.engine().persistentScene());

    // This one is built in the same world while the first is alive. It stays in the active scene
    // and does not start its music.
    const Rig second = build();
    EXPECT_EQ(SoundManager::instance, first.manager);
    EXPECT_EQ(&second.manager->scene(), &w.engine().activeScene());
    EXPECT_FALSE(second.music->isPlaying());  // no second menu music on top of the first
    EXPECT_TRUE(first.music->isPlaying());

    // The second manager still exists but is not promoted: destroying the holder leaves the
    // instance null.
    w.engine().destroyImmediate(first.manager->gameObject());
    EXPECT_EQ(SoundManager::instance, nullptr);
}

TEST_F(SoundManagerTest, InstanceIsClearedWhenTheEngineGoesAway) {
    {
        // The block ends the world without destroying the manager by hand, so clearing the pointer
        // has to be part of the engine's own teardown. A stale pointer would otherwise leak into
        // the next test.
        testing_support::TestWorld other;
        build(other);
        EXPECT_NE(SoundManager::instance, nullptr);
    }
    EXPECT_EQ(SoundManager::instance, nullptr);
}

TEST_F(SoundManagerTest, SynthesisedEffectsAreHeardInTheMix) {
    // The music clips are silent, so a peak in the mix can come only from the synthesised effects.
    const Rig rig = build(game::SoundSynth::effects());
    auto& audio = engine::AudioSystem::of(w.engine());
    // Mixes the next 2048 frames, two floats per frame, and returns the largest absolute sample.
    // The buffer starts at zero, so silence gives exactly 0.
    const auto loudest = [&] {
        std::vector<float> out(2048 * 2, 0.0f);
        audio.mix(out.data(), 2048, game::SoundSynth::SampleRate);
        float peak = 0;
        for (float s : out) peak = std::max(peak, std::abs(s));
        return peak;
    };
    rig.manager->Sound_Play_Once(SoundName::Coins_Collect);
    EXPECT_GT(loudest(), 0.1f);
    rig.manager->Sound_Stop();
    // Compared with exactly 0 because stopping has to end the effect at once, without a fading
    // tail.
    EXPECT_EQ(loudest(), 0.0f);
}

}  // namespace
