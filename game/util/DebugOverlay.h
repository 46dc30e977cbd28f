#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// The developer's overlay of a debug build: a key shows and hides the frame-rate label, and the
// rich-text logger writes to this engine while the overlay lives.
class DebugOverlay : public engine::Component {
public:
    engine::Handle<engine::GameObject> frameRate;
    std::string toggleKey = "f3";

    void awake() override;
    void onDestroy() override;
    void update() override;
};

}  // namespace game
