#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// Keeps its object turned toward a target, the world's up kept up.
class LookAt : public engine::Component {
public:
    engine::Handle<engine::GameObject> Target;

    void update() override;
};

}  // namespace game
