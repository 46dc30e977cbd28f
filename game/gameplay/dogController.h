#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

// The dog that keeps the walking character company. For now only its link to the character:
// whom it follows and whose animator receives its throw trigger.
class dogController : public engine::Component {
public:
    engine::Handle<engine::GameObject> player;
    engine::Handle<engine::Animator> playerAnim;
};

}  // namespace game
