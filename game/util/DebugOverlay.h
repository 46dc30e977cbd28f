#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// The developer's overlay of a debug build: a key shows and hides the frame-rate label.
class DebugOverlay : public engine::Component {
public:
    engine::Handle<engine::GameObject> frameRate;
    std::string toggleKey = "f3";

    void update() override;
};

}  // namespace game
