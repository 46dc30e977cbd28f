#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

// The garage screens' own sound manager, apart from the game's SoundManager: the click of every
// garage screen, the background music, the radio stations, a few looped ambience sources and a
// pool of effect voices. One instance survives scene changes; a later copy removes itself before
// it plays anything. Its volumes live under keys of their own ("Sound" as a float, "BGM",
// "Sounds", "Music").
class GamePlaySoundManager : public engine::Component {
public:
    static GamePlaySoundManager* instance;

    // Scene values.
    std::vector<engine::Handle<engine::AudioSource>> audioSources;  // the effect voices
    engine::Handle<engine::AudioSource> buttonClick;
    engine::Handle<engine::AudioSource> backgroundMusic;  // whichever source counts as the music
    std::vector<engine::Handle<engine::AudioSource>> GameplayBgs;  // the radio stations
    int counter = 0;                                               // the current station
    engine::Handle<engine::AudioSource> PlayerAmbience;
    engine::Handle<engine::AudioSource> MobileRing;
    engine::Handle<engine::AudioSource> MissionSuccess;
    engine::Handle<engine::AudioSource> MainMenuBG;

    ~GamePlaySoundManager() override;

    void awake() override;
    void onDestroy() override;

    // Plays `clip` once on the first voice that is free; dropped when every voice is busy.
    void PlayOneShot(std::shared_ptr<const engine::AudioClip> clip);
    // Loops `clip` on the first free voice and returns it; none when every voice is busy.
    engine::AudioSource* PlayInLoop(std::shared_ptr<const engine::AudioClip> clip);
    // Apply the garage's mute flags ("Music", "Sounds": volume = 1 - flag).
    void MenuBGMusic();
    void VolumeSetup();
    // Change which station counts as the music; neither starts nor stops a source.
    void RadioBgsNext();
    void RadioBgsPrevious();

    // The click of every garage screen: the instance's click source from its start. Silent
    // without an instance (a garage scene started on its own before any other).
    static void click();

    // The five sources that the stored garage sound volume applies to.
    void setSoundVolume(float volume);

private:
    void setVoiceVolume(float volume);
};

}  // namespace game
