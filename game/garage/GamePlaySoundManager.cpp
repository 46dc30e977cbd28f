#include "game/garage/GamePlaySoundManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/core/StoredKeys.h"

namespace game {

GamePlaySoundManager* GamePlaySoundManager::instance = nullptr;

GamePlaySoundManager::~GamePlaySoundManager() {
    // An engine torn down whole runs no destroy hooks; never leave the field pointing here.
    if (instance == this) instance = nullptr;
}

void GamePlaySoundManager::awake() {
    if (instance && instance != this) {
        // A later garage scene holds one too: the first stays in charge, and this copy goes
        // before it plays a note over the survivor's music.
        engine().destroy(gameObject());
        return;
    }
    instance = this;
    engine().dontDestroyOnLoad(gameObject());

    // A scene's station number past the list is held to it, so stepping back names a station.
    const int stations = static_cast<int>(GameplayBgs.size());
    counter = stations == 0 ? 0 : std::clamp(counter, 0, stations - 1);

    backgroundMusic = MainMenuBG;
    if (backgroundMusic) backgroundMusic->play();
    engine::SettingsStore& store = engine().store();
    if (!store.hasKey(StoredKeys::GarageSound.text))
        store.setFloat(StoredKeys::GarageSound.text, 1.0f);
    // "Sound" may hold the game's own effects switch (an int): that reads as the default, 1.
    setSoundVolume(StoredKeys::GarageSound.readFloat(store));
}

void GamePlaySoundManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

void GamePlaySoundManager::PlayOneShot(std::shared_ptr<const engine::AudioClip> clip) {
    for (const engine::Handle<engine::AudioSource>& voice : audioSources) {
        engine::AudioSource* v = voice.get();
        if (!v || v->isPlaying()) continue;
        v->setLoop(false);
        v->setClip(std::move(clip));
        v->play();
        return;
    }
}

engine::AudioSource* GamePlaySoundManager::PlayInLoop(std::shared_ptr<const engine::AudioClip> clip) {
    for (const engine::Handle<engine::AudioSource>& voice : audioSources) {
        engine::AudioSource* v = voice.get();
        if (!v) continue;
        if (v->isPlaying()) {
            engine().log().info(v->gameObject().name());
            continue;
        }
        v->setLoop(true);
        v->setClip(std::move(clip));
        v->play();
        return v;
    }
    return nullptr;
}

void GamePlaySoundManager::MenuBGMusic() {
    if (!backgroundMusic) return;
    backgroundMusic->setVolume(
        1.0f - static_cast<float>(StoredKeys::GarageMusic.readInt(engine().store())));
    backgroundMusic->play();
}

void GamePlaySoundManager::VolumeSetup() {
    const engine::SettingsStore& store = engine().store();
    const float effects = 1.0f - static_cast<float>(StoredKeys::Sounds.readInt(store));
    const float music = 1.0f - static_cast<float>(StoredKeys::GarageMusic.readInt(store));
    if (buttonClick) buttonClick->setVolume(effects);
    if (backgroundMusic) backgroundMusic->setVolume(music);
    setVoiceVolume(effects);
}

void GamePlaySoundManager::RadioBgsNext() {
    if (counter < static_cast<int>(GameplayBgs.size()) - 1) {
        ++counter;
        backgroundMusic = GameplayBgs[static_cast<std::size_t>(counter)];
    }
}

void GamePlaySoundManager::RadioBgsPrevious() {
    if (counter > 0) --counter;
    // No stations: nothing to name, and the music stays what it was.
    if (counter < static_cast<int>(GameplayBgs.size()))
        backgroundMusic = GameplayBgs[static_cast<std::size_t>(counter)];
}

void GamePlaySoundManager::click() {
    if (instance && instance->buttonClick) instance->buttonClick->play();
}

void GamePlaySoundManager::setSoundVolume(float volume) {
    for (engine::AudioSource* s : {backgroundMusic.get(), buttonClick.get(), PlayerAmbience.get(),
                                   MobileRing.get(), MissionSuccess.get()})
        if (s) s->setVolume(volume);
}

void GamePlaySoundManager::setVoiceVolume(float volume) {
    for (const engine::Handle<engine::AudioSource>& voice : audioSources)
        if (voice) voice->setVolume(volume);
}

}  // namespace game
