#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// Shows a continue button when the moment it waits for ends (bound in the scene).
class ContinueActive : public engine::Component {
public:
    engine::Handle<engine::GameObject> ContinueBtn;

    void ContinueOn();
};

}  // namespace game
