#include "game/menus/RadioStation.h"

#include "engine/audio/AudioSource.h"
#include "game/core/SoundManager.h"

namespace game {

void RadioStation::update() {
    SoundManager* sound = SoundManager::instance;
    if (sound && sound->musicSource && sound->musicSource->isPlaying()) sound->Music_Stop();
}

void RadioStation::onDisable() {
    if (SoundManager* sound = SoundManager::instance) sound->Music_Resume();
}

}  // namespace game
