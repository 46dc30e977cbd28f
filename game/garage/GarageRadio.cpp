/*
 * Turns a button press into an audible station change: the sound manager moves its music handle,
 * and step() compares the handle before and after to decide what to pause and play. The label is
 * then worked out from the manager's current music, not from a count kept here.
 */
#include "game/garage/GarageRadio.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/ui/TextLabel.h"
#include "game/garage/GamePlaySoundManager.h"

namespace game {

void GarageRadio::start() {
    showStation();
}

void GarageRadio::Next() {
    step(&GamePlaySoundManager::RadioBgsNext);
}

void GarageRadio::Previous() {
    step(&GamePlaySoundManager::RadioBgsPrevious);
}

void GarageRadio::step(void (GamePlaySoundManager::*move)()) {
    GamePlaySoundManager* m = GamePlaySoundManager::instance;
    if (!m) return;
    engine::AudioSource* before = m->backgroundMusic.get();
    (m->*move)();
    engine::AudioSource* after = m->backgroundMusic.get();
    // At the end of the list the manager leaves the music as it was, so the playing station is not
    // restarted and no static sounds.
    if (after != before) {
        if (before) before->pause();
        // The station takes the music's volume, as the sliders left it.
        if (after && before) after->setVolume(before->volume());
        if (after) after->play();
        if (tuning) m->PlayOneShot(tuning);
    }
    showStation();
}

void GarageRadio::showStation() {
    if (!txtStation) return;
    std::string text = musicName;
    if (const GamePlaySoundManager* m = GamePlaySoundManager::instance) {
        const auto& stations = m->GameplayBgs;
        const auto at = std::find(stations.begin(), stations.end(), m->backgroundMusic);
        const auto i = static_cast<std::size_t>(at - stations.begin());
        // The music is tested for null because an empty handle could match an empty station entry;
        // the last test covers a name list shorter than the station list.
        if (m->backgroundMusic && at != stations.end() && i < stationNames.size())
            text = stationNames[i];
    }
    txtStation->setText(text);
}

}  // namespace game
