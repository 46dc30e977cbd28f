#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace game {

// The walking character's script: its animator (which the dog reports to) and its contacts
// with parked cars and water.
class PlayerController : public engine::Component {
public:
    engine::Handle<engine::Animator> playerAnimator;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

}  // namespace game
