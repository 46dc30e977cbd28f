#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// Switches `Game` on when its scene starts.
class GameOn : public engine::Component {
public:
    engine::Handle<engine::GameObject> Game;

    void start() override;
};

}  // namespace game
