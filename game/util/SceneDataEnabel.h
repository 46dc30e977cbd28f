#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// Switches an object on as the scene comes up.
class SceneDataEnabel : public engine::Component {
public:
    engine::Handle<engine::GameObject> sceneData;

    void awake() override;
};

}  // namespace game
