#include "scenes/BootScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/AdManager.h"
#include "game/core/GameManager.h"
#include "game/core/Loading.h"
#include "game/core/RemoteConfgValues.h"
#include "game/core/SoundManager.h"
#include "game/core/SoundSynth.h"
#include "game/core/SceneNames.h"
#include "game/garage/Economy.h"
#include "scenes/LoadingPanel.h"
#include "scenes/kit/Screen.h"

namespace scenes {

namespace {

// The boot bar; the policy pop-up comes a little after 2 s of it.
constexpr int BootLoadingSeconds = 5;
// The published policy page goes here; the .example host is a stand-in that never resolves.
constexpr const char* PrivacyPolicyUrl = "https://cityroam.example/privacy";
// Until the player moves the music slider.
constexpr float MusicVolume = 0.5f;

void buildManagers(engine::Scene& scene) {
    scene.createObject("GameManager").addComponent<game::GameManager>();
    scene.createObject("Economy").addComponent<game::Economy>();

    engine::GameObject& ads = scene.createObject("AdManager");
    ads.addComponent<game::AdManager>();
    // Ad unit ids belong to whoever connects an ad service; none is connected, so none is set.
    ads.addComponent<game::RemoteConfgValues>();

    engine::GameObject& sound = scene.createObject("SoundManager");
    engine::AudioSource& music =
        scene.createObject("Music", &sound).addComponent<engine::AudioSource>();
    music.setLoop(true);
    music.setVolume(MusicVolume);
    engine::AudioSource& effects =
        scene.createObject("Effects", &sound).addComponent<engine::AudioSource>();
    game::SoundManager& manager = sound.addComponent<game::SoundManager>();
    manager.musicSource = &music;
    manager.soundSource = &effects;
    manager.mainMenuMusic = game::SoundSynth::mainMenuMusic();
    manager.gameplayMusic = game::SoundSynth::gameplayMusic();
    manager.carDriving = game::SoundSynth::carDrivingMusic();
    manager.soundData = game::SoundSynth::effects();
}

}  // namespace

void buildBootScene(engine::Scene& scene) {
    buildManagers(scene);

    engine::Canvas& canvas = kit::canvas(scene.engine(), "Canvas");
    LoadingPanelSettings panel;
    panel.sceneIndex = game::Scenes::MainMenu.index;
    panel.delay = BootLoadingSeconds;
    panel.showPolicyPanel = true;
    panel.privacyPolicyUrl = PrivacyPolicyUrl;
    makeLoadingPanel(canvas.gameObject(), panel);
}

}  // namespace scenes
