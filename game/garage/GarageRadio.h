#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class TextLabel;
}  // namespace engine

namespace game {

class GamePlaySoundManager;

// The garage's radio buttons. The sound manager's steps only rename the music; these make the
// change heard: the old music waits, the newly named one plays, and a burst of static sounds on
// an effect voice.
class GarageRadio : public engine::Component {
public:
    // Scene values: the label naming what plays, one name per station in the manager's order,
    // the name of the music when no station plays, and the static.
    engine::Handle<engine::TextLabel> txtStation;
    std::vector<std::string> stationNames;
    std::string musicName;
    std::shared_ptr<const engine::AudioClip> tuning;

    void start() override;

    void Next();
    void Previous();

private:
    void step(void (GamePlaySoundManager::*move)());
    void showStation();
};

}  // namespace game
