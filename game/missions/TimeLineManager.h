#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// Names the cutscene player and the cutscene it would play. Playing is left to the player's own
// tracks, which show and hide the hooked objects: PlayCutscne does nothing.
class TimeLineManager : public engine::Component {
public:
    engine::Handle<engine::GameObject> cutscenePlayer;
    std::string videoAssets;

    void PlayCutscne() {}
};

}  // namespace game
