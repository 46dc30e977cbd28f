/*
 * Builds the sound objects of a garage scene under one root object. A fixed sound gets its own
 * child with an audio source, its clip comes from SoundSynth, and the manager on the root is then
 * handed pointers to these sources. The manager is shared between garage scenes through its static
 * `instance`: when one already exists, a call adds the per-scene audio object and stops there.
 */
#include "scenes/garage/GarageSound.h"

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/SoundName.h"
#include "game/core/SoundSynth.h"
#include "game/garage/GamePlaySoundManager.h"
#include "game/garage/GarageScreenAudio.h"

namespace scenes {

namespace {

using game::SoundSynth;

// Enough for the static of a quick run of station changes and a ring at once.
constexpr int EffectVoices = 4;

// Puts the source on a child object of its own, so clip and loop setting belong to one sound
// alone. The effect voices pass a null clip and so start with nothing to play.
engine::AudioSource& source(engine::Scene& scene, engine::GameObject& parent, std::string name,
                            std::shared_ptr<const engine::AudioClip> clip, bool loop) {
    engine::AudioSource& s =
        scene.createObject(std::move(name), &parent).addComponent<engine::AudioSource>();
    s.setClip(std::move(clip));
    s.setLoop(loop);
    return s;
}

}  // namespace

void addGarageSound(engine::Scene& scene) {
    // Made ahead of the early return, so a scene that reuses the existing manager still gets its
    // own.
    scene.createObject("GarageScreenAudio").addComponent<game::GarageScreenAudio>();
    // The survivor of an earlier garage scene serves this one: no need to make the clips again.
    if (game::GamePlaySoundManager::instance) return;

    engine::GameObject& root = scene.createObject("GamePlaySoundManager");
    engine::AudioSource& click =
        source(scene, root, "buttonClick", SoundSynth::effect(game::SoundName::Button_Click), false);
    engine::AudioSource& menu =
        source(scene, root, "MainMenuBG", SoundSynth::mainMenuMusic(), true);
    engine::AudioSource& ambience =
        source(scene, root, "PlayerAmbience", SoundSynth::streetAmbience(), true);
    engine::AudioSource& ring = source(scene, root, "MobileRing", SoundSynth::phoneRing(), false);
    engine::AudioSource& success =
        source(scene, root, "MissionSuccess", SoundSynth::effect(game::SoundName::Win), false);

    auto& manager = root.addComponent<game::GamePlaySoundManager>();
    manager.buttonClick = &click;
    manager.MainMenuBG = &menu;
    manager.PlayerAmbience = &ambience;
    manager.MobileRing = &ring;
    manager.MissionSuccess = &success;
    // Stations are appended in index order, so the list follows the station numbers SoundSynth
    // uses.
    for (int i = 0; i < SoundSynth::RadioStations; ++i)
        manager.GameplayBgs.emplace_back(&source(scene, root, "GameplayBg_" + std::to_string(i),
                                                 SoundSynth::radioStation(i), true));
    for (int i = 0; i < EffectVoices; ++i)
        manager.audioSources.emplace_back(
            &source(scene, root, "Voice_" + std::to_string(i), nullptr, false));
}

}  // namespace scenes
