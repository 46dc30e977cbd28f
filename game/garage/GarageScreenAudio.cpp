/*
 * Hands the music over as the component is enabled and disabled, telling the outgoing side to stop
 * before the incoming one goes on.
 */
#include "game/garage/GarageScreenAudio.h"

#include "engine/audio/AudioSource.h"
#include "game/core/SoundManager.h"
#include "game/garage/GamePlaySoundManager.h"

namespace game {

void GarageScreenAudio::onEnable() {
    if (SoundManager* game = SoundManager::instance) game->Music_Stop();
    // Either manager and either source may be absent; its half of the handover is then skipped.
    if (GamePlaySoundManager* garage = GamePlaySoundManager::instance) {
        if (garage->backgroundMusic) garage->backgroundMusic->unPause();
        if (garage->PlayerAmbience) garage->PlayerAmbience->unPause();
    }
}

void GarageScreenAudio::onDisable() {
    if (GamePlaySoundManager* garage = GamePlaySoundManager::instance) {
        if (garage->backgroundMusic) garage->backgroundMusic->pause();
        if (garage->PlayerAmbience) garage->PlayerAmbience->pause();
    }
    if (SoundManager* game = SoundManager::instance) game->Music_Resume();
}

}  // namespace game
