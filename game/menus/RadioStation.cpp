/*
 * Ties a station's sound to its object being shown, and holds back the game's music meanwhile.
 */
#include "game/menus/RadioStation.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/core/SoundManager.h"
#include "game/core/SoundSynth.h"

namespace game {

void RadioStation::onEnable() {
    auto* loop = gameObject().getComponent<engine::AudioSource>();
    if (!loop) return;
    // A clip already set is kept, so later showings skip the synthesis.
    if (!loop->clip()) loop->setClip(SoundSynth::radioStation(station));
    loop->play();
}

void RadioStation::update() {
    SoundManager* sound = SoundManager::instance;
    // Stops the music only when it is actually playing.
    if (sound && sound->musicSource && sound->musicSource->isPlaying()) sound->Music_Stop();
}

void RadioStation::onDisable() {
    if (SoundManager* sound = SoundManager::instance) sound->Music_Resume();
}

}  // namespace game
