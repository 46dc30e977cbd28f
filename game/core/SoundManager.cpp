/*
 * Plays one-shot effects and switches music clips on two separate audio sources, while the effects
 * switch and both volumes live in the settings store and are read afresh when needed. The first
 * instance to awaken claims the static pointer and is kept across scene loads. Its start then
 * applies the stored volumes and begins the menu music; a later copy leaves the pointer alone and
 * starts nothing.
 */
#include "game/core/SoundManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace game {

SoundManager* SoundManager::instance = nullptr;

SoundManager::~SoundManager() {
    // An engine torn down whole runs no destroy hooks; never leave the field pointing here.
    if (instance == this) instance = nullptr;
}

void SoundManager::awake() {
    if (!instance) {
        instance = this;
        engine().dontDestroyOnLoad(gameObject());
    }
    engine().device().setTargetFrameRate(60);
    engine().device().setSleepTimeout(engine::Device::NeverSleep);
}

void SoundManager::start() {
    // A second copy of the first scene (loaded again later) keeps quiet: its music would play
    // on top of the survivor's.
    if (instance != this) return;
    if (soundSource) soundSource->setVolume(soundVol());
    // Without a stored music volume the source keeps the volume it already has.
    if ((isMusicOn() || musicVol() > 0) && engine().store().hasKey(musicVolPref) && musicSource)
        musicSource->setVolume(musicVol());
    // Comes after the volumes are set, so the music begins at the right level.
    SetMainMenuMusic();
}

void SoundManager::onDestroy() {
    // A duplicate being destroyed must not clear the pointer to the survivor.
    if (instance == this) instance = nullptr;
}

void SoundManager::Sound_Play_Once(SoundName name) {
    if (!isSoundOn()) return;
    // playOnce reports a missing clip or source by throwing; catching it here turns that into a
    // log line.
    try {
        playOnce(name);
    } catch (const std::exception& e) {
        engine().log().info(std::string("=> ") + e.what());
    }
}

void SoundManager::playOnce(SoundName name) {
    const auto entry = std::find_if(soundData.begin(), soundData.end(),
                                    [name](const SoundData& d) { return d.name == name; });
    // The search stops at the first entry with the name, so a null clip there counts as missing
    // even if a later entry has one.
    if (entry == soundData.end() || !entry->clip)
        throw std::runtime_error("no clip for the sound " + soundNameText(name));
    if (!soundSource) throw std::runtime_error("the effects source is missing");
    soundSource->playOneShot(entry->clip);
}

void SoundManager::Sound_Stop() {
    // Stored even without a source: isSoundOn reads this value, so later effects are refused until
    // Sound_Resume writes 1.
    engine().store().setInt(soundPref, 0);
    if (soundSource) soundSource->stop();
}

void SoundManager::Sound_Resume() {
    engine().store().setInt(soundPref, 1);
    if (soundSource) soundSource->play();
}

void SoundManager::Sound_Sprites_Set(engine::Image* btnImage, const std::string& onSprite,
                                     const std::string& offSprite) {
    // Flips the stored switch: a 1 becomes 0 through Sound_Stop, and any other value becomes 1
    // through Sound_Resume.
    if (isSoundOn()) {
        if (btnImage) btnImage->setSprite(offSprite);
        Sound_Stop();
    } else {
        if (btnImage) btnImage->setSprite(onSprite);
        Sound_Resume();
    }
}

void SoundManager::Sound_VolSet(float vol) {
    engine().store().setFloat(soundVolPref, vol);
    if (soundSource) soundSource->setVolume(vol);
}

void SoundManager::Sound_VolGet(engine::Slider& slider) {
    slider.setMaxValue(1);
    slider.setValue(soundVol());
}

void SoundManager::SetMainMenuMusic() {
    keepOrStart(mainMenuMusic);
}

void SoundManager::SetGamePlayMusic() {
    keepOrStart(gameplayMusic);
}

void SoundManager::SetDrivingMusic() {
    if (!musicSource) return;
    // Unlike keepOrStart, this sets the clip and calls play even when the driving clip is already
    // in place.
    musicSource->setClip(carDriving);
    musicSource->play();
}

void SoundManager::keepOrStart(const std::shared_ptr<const engine::AudioClip>& clip) {
    // Asking again for the current clip does not restart it, and a paused one stays paused until
    // Music_Resume.
    if (!musicSource || musicSource->clip() == clip) return;
    musicSource->setClip(clip);
    musicSource->play();
}

void SoundManager::Music_Stop() {
    // Paused rather than stopped, so Music_Resume can carry on from the same point. The stored
    // music settings are not touched.
    if (musicSource) musicSource->pause();
}

void SoundManager::Music_Resume() {
    if (musicSource) musicSource->unPause();
}

void SoundManager::Music_Set_Vol(float vol) {
    if (musicSource) musicSource->setVolume(vol);
    engine().store().setFloat(musicVolPref, vol);
}

void SoundManager::Music_Get_Vol(engine::Slider& slider) {
    slider.setMaxValue(1);
    slider.setValue(musicVol());
}

bool SoundManager::isSoundOn() const {
    return StoredKeys::Sound.readInt(engine().store()) == 1;
}

float SoundManager::soundVol() const {
    return StoredKeys::SoundVol.readFloat(engine().store());
}

bool SoundManager::isMusicOn() const {
    return StoredKeys::Music.readInt(engine().store()) == 1;
}

float SoundManager::musicVol() const {
    return StoredKeys::MusicVol.readFloat(engine().store());
}

}  // namespace game
