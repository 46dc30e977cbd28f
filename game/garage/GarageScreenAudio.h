#pragma once

#include "engine/core/Component.h"

namespace game {

// One music at a time. The garage sound manager outlives the garage screens, and the game's
// own sound manager plays under every scene: while a scene holding this is up, the game's music
// waits and the garage's plays; when the scene goes, the garage's waits and the game's plays on.
class GarageScreenAudio : public engine::Component {
public:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace game
