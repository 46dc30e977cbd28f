/*
 * Covers garage sound: the sound manager with its sources, one-shot voices and radio stations, and
 * the screens that steer it. The build helper lays out a manager and its sources in a world, lets
 * it wake and usually steps one frame so that it starts. Tests then call the manager or a screen
 * and read volumes and playing states from the sources. Volumes and switches pass through the
 * settings store, where the garage and the game's own sound manager share a key. The manager is
 * reached through a static instance, so several tests check who holds it and when it is cleared.
 */
#include <gtest/gtest.h>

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
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/garage/GamePlaySoundManager.h"
#include "game/garage/GarageRadio.h"
#include "game/garage/GarageScreenAudio.h"
#include "game/garage/ModeSelection.h"
#include "game/garage/PauseScreen.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using game::GamePlaySoundManager;

// The default of 30 s is longer than the time any test here lets pass, so a source that has gone
// quiet was stopped or paused and did not just run out.
std::shared_ptr<const AudioClip> clip(const std::string& name, float seconds = 30) {
    return AudioClip::silent(name, seconds);
}

// A garage sound manager as a scene lays it out: its sources are children of its object.
struct Garage {
    GamePlaySoundManager* manager = nullptr;
    AudioSource* click = nullptr;
    AudioSource* menu = nullptr;
    AudioSource* ambience = nullptr;
    AudioSource* ring = nullptr;
    AudioSource* success = nullptr;
    std::vector<AudioSource*> stations;
    std::vector<AudioSource*> voices;
    // The pointers refer to objects in the world and are not owned here; destroying the root ends
    // the manager and its sources together.
    GameObject* root = nullptr;
};

class GarageSound : public ::testing::Test {
protected:
    // Uses the fixture's own world. The static overload takes any world, for tests that need a new
    // one for every case.
    Garage build(int stations = 3, int voices = 2, int counter = 0) {
        return build(w, stations, voices, counter);
    }
    // Built whole and then stepped one frame (its start), unless `step` is off.
    static Garage build(testing_support::TestWorld& w, int stations = 3, int voices = 2,
                        int counter = 0, bool step = true) {
        engine::Engine& e = w.engine();
        // Waking is held back until endConstruction(). The manager is added before its sources and
        // lists are assigned, so without this it would wake with nothing connected.
        e.beginConstruction();
        Garage g;
        g.root = &w.object("GamePlaySoundManager");
        auto source = [&](const std::string& name, bool loop) {
            AudioSource& s = w.object(name, g.root).addComponent<AudioSource>();
            s.setClip(clip(name));
            s.setLoop(loop);
            return &s;
        };
        g.click = source("buttonClick", false);
        g.menu = source("MainMenuBG", true);
        g.ambience = source("PlayerAmbience", true);
        g.ring = source("MobileRing", false);
        g.success = source("MissionSuccess", false);
        g.manager = &g.root->addComponent<GamePlaySoundManager>();
        g.manager->buttonClick = g.click;
        g.manager->MainMenuBG = g.menu;
        g.manager->PlayerAmbience = g.ambience;
        g.manager->MobileRing = g.ring;
        g.manager->MissionSuccess = g.success;
        // Set before the manager wakes, so tests can begin with an index outside the station list.
        g.manager->counter = counter;
        for (int i = 0; i < stations; ++i) {
            g.stations.push_back(source("Station" + std::to_string(i), true));
            g.manager->GameplayBgs.emplace_back(g.stations.back());
        }
        for (int i = 0; i < voices; ++i) {
            // Voices get no clip of their own; the manager hands them one when it plays something.
            AudioSource& v = w.object("Voice" + std::to_string(i), g.root).addComponent<AudioSource>();
            g.voices.push_back(&v);
            g.manager->audioSources.emplace_back(&v);
        }
        e.endConstruction();
        // Without this step the manager has woken but not started, which is the state in which a
        // surplus manager can be examined before it goes.
        if (step) w.frame();
        return g;
    }

    // The five sources the garage's sound volume reaches.
    static std::vector<float> soundVolumes(const Garage& g) {
        // The music comes first on purpose: a test below skips the first entry to look at the
        // effects alone.
        return {g.menu->volume(), g.click->volume(), g.ambience->volume(), g.ring->volume(),
                g.success->volume()};
    }

    engine::SettingsStore& store() { return w.engine().store(); }

    testing_support::TestWorld w;
};

TEST_F(GarageSound, FirstCreationOnAnEmptyStoreStoresFullSoundAndPlaysTheMenuMusic) {
    const Garage g = build();
    EXPECT_EQ(GamePlaySoundManager::instance, g.manager);
    ASSERT_TRUE(store().hasKey("Sound"));
    // A default of -1 cannot be mistaken for a stored volume, so a missing value or one of another
    // type fails the check.
    EXPECT_FLOAT_EQ(store().getFloat("Sound", -1), 1.0f);
    EXPECT_EQ(g.manager->backgroundMusic.get(), g.menu);
    EXPECT_TRUE(g.menu->isPlaying());
    EXPECT_EQ(soundVolumes(g), std::vector<float>(5, 1.0f));
}

TEST_F(GarageSound, CreationAppliesTheStoredSoundVolumeWithoutRewritingIt) {
    store().setFloat("Sound", 0.4f);
    const Garage g = build();
    EXPECT_EQ(soundVolumes(g), std::vector<float>(5, 0.4f));
    EXPECT_FLOAT_EQ(store().getFloat("Sound", -1), 0.4f);
}

TEST_F(GarageSound, ASecondManagerGoesBeforePlayingAnythingAndTheFirstStaysInCharge) {
    const Garage first = build();
    // 0.7 on the first manager and 0.2 in the store differ from each other and from the untouched
    // 1.0. If the second manager applied the stored volume to its own sources or to the first
    // one's, the checks below would read 0.2.
    first.menu->setVolume(0.7f);
    store().setFloat("Sound", 0.2f);
    const Garage second = build(w, 3, 2, 0, false);  // awake has run; its object goes this frame
    EXPECT_EQ(GamePlaySoundManager::instance, first.manager);
    EXPECT_FALSE(second.menu->isPlaying()) << "the copy played its music";
    EXPECT_FLOAT_EQ(second.menu->volume(), 1.0f) << "the copy applied volumes";
    EXPECT_TRUE(first.menu->isPlaying());
    EXPECT_FLOAT_EQ(first.menu->volume(), 0.7f);
    w.frame();
    const std::vector<GameObject*> left = w.engine().findAllNamed("GamePlaySoundManager", false);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], first.root);
}

TEST_F(GarageSound, TheInstanceIsClearedWhenItsObjectGoes) {
    const Garage g = build();
    w.engine().destroy(*g.root);
    w.frame();
    EXPECT_EQ(GamePlaySoundManager::instance, nullptr);
    GamePlaySoundManager::click();  // no instance: silent, no crash
    // With the old instance cleared, the new manager takes the place instead of removing itself as
    // a surplus one.
    const Garage again = build();
    EXPECT_EQ(GamePlaySoundManager::instance, again.manager);
}

TEST_F(GarageSound, TheInstanceSurvivesASceneLoad) {
    w.engine().scenes().add(0, "Empty", [](engine::Scene&) {});
    const Garage g = build();
    w.engine().scenes().load(0);
    // The load is carried out in this frame, so the checks only mean something after it.
    w.frame();
    ASSERT_EQ(GamePlaySoundManager::instance, g.manager);
    EXPECT_TRUE(g.menu->isPlaying());
}

TEST_F(GarageSound, OneShotsTakeTheFirstFreeVoiceAndDropWhenAllAreBusy) {
    const Garage g = build(3, 2);
    // Left looping, the voice would repeat the one-shot and never become free again, so playing a
    // one-shot has to clear the flag.
    g.voices[0]->setLoop(true);
    g.manager->PlayOneShot(clip("a", 5));
    EXPECT_TRUE(g.voices[0]->isPlaying("a"));
    EXPECT_FALSE(g.voices[0]->loop()) << "looping is switched off";
    g.manager->PlayOneShot(clip("b", 5));
    EXPECT_TRUE(g.voices[1]->isPlaying("b"));
    g.manager->PlayOneShot(clip("c", 5));
    // Asks the audio system and not the two voices, so the dropped clip is shown to play on no
    // source at all.
    EXPECT_FALSE(w.engine().findSystem<engine::AudioSystem>()->isPlaying("c"));
    EXPECT_TRUE(g.voices[0]->isPlaying("a")) << "a busy voice is never cut off";
    // Clips a and b last 5 s, so after 5.5 s both voices are free and the next clip goes to the
    // first of them.
    w.seconds(5.5);
    g.manager->PlayOneShot(clip("d", 1));
    EXPECT_TRUE(g.voices[0]->isPlaying("d")) << "a voice that finished is free again";
}

TEST_F(GarageSound, LoopsTakeAFreeVoiceLoggingTheBusyOnesAndNoneWhenAllAreBusy) {
    const Garage g = build(3, 2);
    g.manager->PlayOneShot(clip("a", 5));
    // Cleared so that the mention of Voice0 below can only come from PlayInLoop passing over the
    // busy voice.
    w.log().clearEntries();
    AudioSource* loop = g.manager->PlayInLoop(clip("hum", 2));
    ASSERT_EQ(loop, g.voices[1]);
    EXPECT_TRUE(loop->loop());
    EXPECT_TRUE(w.log().contains("Voice0"));
    // Three seconds outlast the 2 s hum, so only looping keeps it going. The 5 s one-shot is still
    // running on the other voice, which leaves none free for the next request.
    w.seconds(3);
    EXPECT_TRUE(loop->isPlaying("hum")) << "it keeps looping";
    EXPECT_EQ(g.manager->PlayInLoop(clip("more", 2)), nullptr);
}

TEST_F(GarageSound, MuteFlagsSetTheVolumes) {
    struct Case {
        const char* what;
        int music;  // -1: absent
        int sounds;
        float musicVolume;
        float effectsVolume;
    };
    // An absent flag counts as not muted. Any value above 0 mutes, so a flag of 3 gives a volume
    // of 0 and nothing below it.
    const Case cases[] = {
        {"no flags", -1, -1, 1, 1},
        {"music muted", 1, -1, 0, 1},
        {"effects muted", -1, 1, 1, 0},
        {"both muted", 1, 1, 0, 0},
        {"a flag past 1 stays silent", 3, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own world because flags written by one would still be in the store
        // for the next. The world goes at the end of the pass, and the static instance with it.
        testing_support::TestWorld fresh;
        const Garage g = build(fresh);
        engine::SettingsStore& store = fresh.engine().store();
        if (c.music >= 0) store.setInt("Music", c.music);
        if (c.sounds >= 0) store.setInt("Sounds", c.sounds);
        g.manager->VolumeSetup();
        EXPECT_FLOAT_EQ(g.menu->volume(), c.musicVolume);
        EXPECT_FLOAT_EQ(g.click->volume(), c.effectsVolume);
        for (const AudioSource* v : g.voices) EXPECT_FLOAT_EQ(v->volume(), c.effectsVolume);
        // Knocks the volume off its expected value, so MenuBGMusic has to set it again from the
        // flag. The music keeps playing when muted, only at volume 0.
        g.menu->setVolume(0.5f);
        g.manager->MenuBGMusic();
        EXPECT_FLOAT_EQ(g.menu->volume(), c.musicVolume);
        EXPECT_TRUE(g.menu->isPlaying());
    }
}

TEST_F(GarageSound, RadioStepsOnlyRenameTheMusic) {
    enum Step { Next, Previous };
    struct Case {
        const char* what;
        int stations;
        int counter;
        Step step;
        int counterAfter;
        int musicAfter;  // station index, or -1 for the menu music
    };
    // The counter is first held to the list and then stepped: with 3 stations, 7 becomes 2 and
    // Previous gives 1, while -4 becomes 0 and Next gives 1. At the ends the two steps differ:
    // Next on the last station leaves the menu music named, but Previous at station 0 still names
    // station 0.
    const Case cases[] = {
        {"next from station 0 names station 1", 3, 0, Next, 1, 1},
        {"next from the last station changes nothing", 3, 2, Next, 2, -1},
        {"previous from station 2", 3, 2, Previous, 1, 1},
        {"previous at station 0 names station 0", 3, 0, Previous, 0, 0},
        {"a counter past the list is held to it", 3, 7, Previous, 1, 1},
        {"a negative counter is held to it", 3, -4, Next, 1, 1},
        {"no stations: next plays nothing", 0, 0, Next, 0, -1},
        {"no stations: previous plays nothing", 0, 0, Previous, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestWorld fresh;
        const Garage g = build(fresh, c.stations, 2, c.counter);
        if (c.step == Next)
            g.manager->RadioBgsNext();
        else
            g.manager->RadioBgsPrevious();
        EXPECT_EQ(g.manager->counter, c.counterAfter);
        const AudioSource* expected =
            c.musicAfter < 0 ? g.menu : g.stations[static_cast<std::size_t>(c.musicAfter)];
        EXPECT_EQ(g.manager->backgroundMusic.get(), expected);
        // A step only changes which source backgroundMusic refers to. Whoever calls it has to
        // pause the old source and play the new one, as the radio does further down.
        EXPECT_TRUE(g.menu->isPlaying()) << "a step stops nothing";
        for (const AudioSource* s : g.stations) EXPECT_FALSE(s->isPlaying()) << "a step starts nothing";
    }
}

// The pause screen and the mode screen over a running garage.
class GarageScreens : public GarageSound {
protected:
    void SetUp() override {
        int index = 10;
        for (const char* name : {"Loading", "MainMenu", "CarSelection"})
            w.engine().scenes().add(index++, name, [](engine::Scene&) {});
        // Index 3 is the number the tests expect in PreviousScene when a button leaves this scene.
        w.engine().scenes().add(3, "Garage", [](engine::Scene&) {});
        w.engine().scenes().load("Garage");
        w.frame();
        gm = &w.object("GameManager").addComponent<game::GameManager>();
        // Built after the scene load has gone through, so the screens tested later find the
        // manager in the scene they leave from.
        garage = build();
    }

    game::PauseScreen& pauseScreen() {
        w.engine().beginConstruction();
        GameObject& cover = w.object("PauseScreen");
        // Both sliders begin at 0.5, a value no case stores, so a slider still at 0.5 was left
        // alone by the screen.
        music = &engine::makeSlider(cover, "MusicSlider", engine::UiPlace::fill(), 0, 1, 0.5f);
        sound = &engine::makeSlider(cover, "SoundSlider", engine::UiPlace::fill(), 0, 1, 0.5f);
        auto& p = cover.addComponent<game::PauseScreen>();
        p.MusicSlider = music;
        p.SoundSlider = sound;
        // The callback holds a handle and tests it first, so a slider that outlives its screen
        // does not call into a destroyed one.
        music->onValueChanged.add([h = engine::Handle<game::PauseScreen>(&p)](float) {
            if (h) h->onMusicSliderChanged();
        });
        sound->onValueChanged.add([h = engine::Handle<game::PauseScreen>(&p)](float) {
            if (h) h->onSoundSliderChanged();
        });
        w.engine().endConstruction();
        w.frame();
        return p;
    }

    game::GameManager* gm = nullptr;
    Garage garage;
    engine::Slider* music = nullptr;
    engine::Slider* sound = nullptr;
};

TEST_F(GarageScreens, TheSoundSliderSetsEveryVolumeAndTheMusicSliderOnlyTheMusic) {
    pauseScreen();
    // Setting the value fires the callback, which stores the volume and applies it. The sound
    // slider reaches all five sources including the music, so the music slider has to be moved
    // after it for the two to differ.
    sound->setValue(0.3f);
    EXPECT_FLOAT_EQ(store().getFloat("Sound", -1), 0.3f);
    EXPECT_EQ(soundVolumes(garage), std::vector<float>(5, 0.3f));
    music->setValue(0.8f);
    EXPECT_FLOAT_EQ(store().getFloat("BGM", -1), 0.8f);
    EXPECT_FLOAT_EQ(garage.menu->volume(), 0.8f);
    const std::vector<float> after = soundVolumes(garage);
    // Leaves out the first entry, the menu music, and checks that the four effects kept 0.3.
    EXPECT_EQ(std::vector<float>(after.begin() + 1, after.end()), std::vector<float>(4, 0.3f));
    EXPECT_FLOAT_EQ(store().getFloat("Sound", -1), 0.3f);
}

TEST_F(GarageScreens, AtStartTheSlidersShowWhatIsStoredAndWriteNothing) {
    struct Case {
        const char* what;
        void (*prepare)(engine::SettingsStore&);
        float musicShown;
        float soundShown;
    };
    // The first case finds 1.0 because the manager stored it when it was created. In the last, the
    // int 0 replaces that float, so a float read falls back to full volume and the slider shows
    // 1.0.
    const Case cases[] = {
        {"only the manager's sound", [](engine::SettingsStore&) {}, 0.5f, 1.0f},
        {"both stored",
         [](engine::SettingsStore& s) {
             s.setFloat("BGM", 0.25f);
             s.setFloat("Sound", 0.6f);
         },
         0.25f, 0.6f},
        {"the game's effects switch under Sound",
         [](engine::SettingsStore& s) { s.setInt("Sound", 0); }, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare(store());
        const bool hadBgm = store().hasKey("BGM");
        // Read as an int, a stored float yields the default of -1, so this holds only for the case
        // that stored the switch.
        const bool soundWasInt = store().getInt("Sound", -1) == 0;
        pauseScreen();
        EXPECT_FLOAT_EQ(music->value(), c.musicShown);
        EXPECT_FLOAT_EQ(sound->value(), c.soundShown);
        EXPECT_EQ(store().hasKey("BGM"), hadBgm) << "opening the screen stored a volume";
        if (soundWasInt) {
            EXPECT_EQ(store().getInt("Sound", -1), 0) << "the switch was overwritten";
        }
        // All cases share one world and one manager, so the store is put back to what the manager
        // left at its creation.
        store().deleteKey("BGM");
        store().setFloat("Sound", 1);
    }
}

TEST_F(GarageScreens, HomeFromAPausedGameRestoresTimeAndSoundBeforeTheMenuLoads) {
    game::PauseScreen& pause = pauseScreen();
    garage.manager->RadioBgsNext();
    // The radio step only names station 1, so it has to be started here before Home has a station
    // to put on hold.
    garage.manager->backgroundMusic->play();
    garage.ambience->play();
    // Time scale and audio pause belong to the engine and not to the scene. If Home left them as
    // they are, the menu would come up frozen and silent.
    w.engine().time().setTimeScale(0);
    engine::AudioSystem::of(w.engine()).setPaused(true);

    pause.Home();
    EXPECT_FLOAT_EQ(w.engine().time().timeScale(), 1.0f);
    EXPECT_FALSE(engine::AudioSystem::of(w.engine()).paused());
    EXPECT_EQ(gm->PreviousScene, 3);
    EXPECT_EQ(gm->nextSceneName, "MainMenu");
    EXPECT_TRUE(garage.stations[1]->isPaused()) << "the station waits";
    EXPECT_EQ(garage.manager->backgroundMusic.get(), garage.menu);
    EXPECT_TRUE(garage.menu->isPlaying());
    EXPECT_FALSE(garage.ambience->isPlaying());
    EXPECT_TRUE(garage.click->isPlaying());
    // Home only requests the change; the loading scene becomes active in this frame, with the main
    // menu noted as the next one.
    w.frame();
    EXPECT_EQ(w.engine().scenes().activeName(), "Loading");
}

TEST_F(GarageScreens, ResumeAndSaveHideThePopUpAndLeaveTimeAlone) {
    for (void (game::PauseScreen::*press)() : {&game::PauseScreen::Resume, &game::PauseScreen::Save}) {
        // Each button needs a new screen because pressing one deactivates its object.
        game::PauseScreen& pause = pauseScreen();
        w.engine().time().setTimeScale(0);
        // The click clip lasts 30 s, so one left from the previous pass would hide a button that
        // makes no sound.
        garage.click->stop();
        (pause.*press)();
        EXPECT_FALSE(pause.gameObject().activeSelf());
        // Time stays at 0: these buttons only hide the screen, and bringing the game back to speed
        // is left to their caller.
        EXPECT_FLOAT_EQ(w.engine().time().timeScale(), 0.0f);
        EXPECT_TRUE(garage.click->isPlaying());
    }
}

TEST_F(GarageScreens, ModeButtonsNoteTheSceneAndGoThroughTheLoadingScene) {
    struct Case {
        void (game::ModeSelection::*press)();
        const char* next;
    };
    for (const Case c : {Case{&game::ModeSelection::BackBtn, "MainMenu"},
                         Case{&game::ModeSelection::ModeSelectionBtn, "CarSelection"}}) {
        SCOPED_TRACE(c.next);
        auto& modes = w.object("Modes").addComponent<game::ModeSelection>();
        // Reset so that a 3 left by the previous pass cannot satisfy the check below.
        gm->PreviousScene = -1;
        garage.click->stop();
        (modes.*c.press)();
        EXPECT_EQ(gm->PreviousScene, 3);
        EXPECT_EQ(gm->nextSceneName, c.next);
        EXPECT_TRUE(garage.click->isPlaying());
        w.engine().destroy(modes.gameObject());
        // This frame carries out the load the button asked for. The garage is then loaded again,
        // so the next button also leaves from scene 3.
        w.frame();
        w.engine().scenes().load("Garage");
        w.frame();
    }
}

// "Sound" is the game's effects switch (an int) and the garage's volume (a float). A read of
// the other type yields the reader's default, so neither screen can silence the other.
class SharedSoundKey : public GarageSound {
protected:
    game::SoundManager& gameSound() {
        GameObject& root = w.object("SoundManager");
        effects = &w.object("Effects", &root).addComponent<AudioSource>();
        auto& m = root.addComponent<game::SoundManager>();
        m.soundSource = effects;
        m.soundData = {{game::SoundName::Button_Click, clip("click", 0.5f)}};
        // The game's sound manager needs a frame to start before it is switched off or asked to
        // play.
        w.frame();
        return m;
    }
    AudioSource* effects = nullptr;
};

TEST_F(SharedSoundKey, TheGamesEffectsSwitchedOffLeaveTheGarageAtFullVolume) {
    game::SoundManager& game = gameSound();
    game.Sound_Stop();
    ASSERT_EQ(store().getInt("Sound", -1), 0);
    // The key already exists as an int, so the garage must neither treat it as missing and store
    // 1.0 over it nor take its 0 as a volume.
    const Garage g = build();
    EXPECT_EQ(soundVolumes(g), std::vector<float>(5, 1.0f));
    EXPECT_EQ(store().getInt("Sound", -1), 0) << "the garage rewrote the game's switch";
}

TEST_F(SharedSoundKey, TheGarageSoundAtZeroLeavesTheGamesEffectsOn) {
    game::SoundManager& game = gameSound();
    build();
    // Replaces the 1.0 that the garage stored at its creation. The game reads the key as an int,
    // gets its default for a float and keeps its effects on.
    store().setFloat("Sound", 0.0f);  // the garage's sound slider at its left end
    game.Sound_Play_Once(game::SoundName::Button_Click);
    EXPECT_TRUE(effects->isPlaying("click"));
}

// The garage screens' music and the game's own take turns.
TEST_F(GarageSound, WhileAGarageScreenIsUpOnlyTheGaragesMusicPlays) {
    GameObject& root = w.object("SoundManager");
    AudioSource& gameMusic = w.object("Music", &root).addComponent<AudioSource>();
    gameMusic.setLoop(true);
    auto& game = root.addComponent<game::SoundManager>();
    game.musicSource = &gameMusic;
    game.mainMenuMusic = clip("menu");
    w.frame();
    ASSERT_TRUE(gameMusic.isPlaying());

    GameObject& screen = w.object("GarageScreenAudio");
    // The screen's audio object is created before the garage's sound manager exists, so the
    // handover also has to work in that order.
    screen.addComponent<game::GarageScreenAudio>();
    const Garage g = build();
    EXPECT_FALSE(gameMusic.isPlaying());
    EXPECT_TRUE(g.menu->isPlaying());

    // The object is only switched off and on, with no frame in between, so the music has to change
    // hands at the switch itself and not in a later update.
    screen.setActive(false);  // the garage scene goes
    EXPECT_TRUE(gameMusic.isPlaying());
    EXPECT_FALSE(g.menu->isPlaying());
    screen.setActive(true);  // and comes back
    EXPECT_FALSE(gameMusic.isPlaying());
    EXPECT_TRUE(g.menu->isPlaying());
}

TEST_F(GarageSound, TheRadioButtonsMakeTheStepHeard) {
    const Garage g = build(3, 2);
    // An unusual volume, so that a station left at the default of 1 would be noticed.
    g.menu->setVolume(0.4f);
    engine::TextLabel& label = w.object("txtStation").addComponent<engine::TextLabel>();
    auto& radio = w.object("Radio").addComponent<game::GarageRadio>();
    radio.txtStation = &label;
    radio.stationNames = {"ONE", "TWO", "THREE"};
    radio.musicName = "GARAGE";
    radio.tuning = clip("static", 0.3f);
    // The label shows the music's own name while the menu music is the current source; station
    // names take over once the radio steps.
    w.frame();
    EXPECT_EQ(label.text(), "GARAGE");

    // The counter goes from 0 to 1, so the first press lands on the second station and the label
    // shows "TWO", the name at index 1.
    radio.Next();
    EXPECT_TRUE(g.menu->isPaused());
    EXPECT_TRUE(g.stations[1]->isPlaying());
    EXPECT_FLOAT_EQ(g.stations[1]->volume(), 0.4f) << "the station takes the music's volume";
    // The tuning noise is a one-shot, so it lands on the first free voice.
    EXPECT_TRUE(g.voices[0]->isPlaying("static"));
    EXPECT_EQ(label.text(), "TWO");

    radio.Next();
    // The static lasts 0.3 s, so after half a second any that is heard must come from the next
    // press.
    w.seconds(0.5);  // the static has died away
    radio.Next();    // already the last station: nothing changes, no static
    EXPECT_TRUE(g.stations[2]->isPlaying());
    EXPECT_TRUE(g.stations[1]->isPaused());
    EXPECT_FALSE(w.engine().findSystem<engine::AudioSystem>()->isPlaying("static"))
        << "a step that changed nothing crackled";
    EXPECT_EQ(label.text(), "THREE");

    // From index 2 the step goes back to 1, so the paused station plays again and the last one
    // falls silent.
    radio.Previous();
    EXPECT_TRUE(g.stations[1]->isPlaying());
    EXPECT_FALSE(g.stations[2]->isPlaying());
    EXPECT_EQ(label.text(), "TWO");
}

}  // namespace
