#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

// The walking character's script: its animator (which the dog reports to) and its contacts
// with parked cars and water.
class PlayerController : public engine::Component {
public:
    engine::Handle<engine::Animator> playerAnimator;
    // Where a face mask is worn; none for a character that cannot wear one.
    engine::Handle<engine::GameObject> head;

    void onTriggerEnter(engine::Collider& other) override;
    // Standing against a parked car offers the drive button however the character came there:
    // put out of a car, the enter was answered before the exit hid the buttons.
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

}  // namespace game
