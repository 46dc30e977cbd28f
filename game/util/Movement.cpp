/*
 * Adds velocity times the frame's duration to the position, so speed does not depend on frame
 * rate.
 */
#include "game/util/Movement.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void Movement::update() {
    engine::Transform& t = transform();
    t.setPosition(t.position() + movementVector * engine().time().deltaTime());
}

}  // namespace game
