#include "game/gameplay/EnvBrakeAble.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/CarController.h"

namespace game {

void EnvBrakeAble::onCollisionEnter(const engine::Collision& collision) {
    // The car's colliders may sit on children of the object that carries its script.
    const engine::GameObject* other = collision.gameObject;
    const bool byCar =
        (other && other->getComponent<CarController>()) ||
        (collision.rigidbody && collision.rigidbody->gameObject().getComponent<CarController>());
    if (!byCar) return;
    invokeAfter("ReSetPos", VanishAfterSeconds, [this] { ReSetPos(); });
}

void EnvBrakeAble::ReSetPos() {
    gameObject().setActive(false);
}

}  // namespace game
