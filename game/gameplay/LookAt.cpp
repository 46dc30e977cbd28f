/*
 * Turns the object to face its target on each update; without one, its rotation stays.
 */
#include "game/gameplay/LookAt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

void LookAt::update() {
    if (const engine::GameObject* t = Target.get())
        transform().lookAt(t->transform().position(), engine::Vec3::up());
}

}  // namespace game
