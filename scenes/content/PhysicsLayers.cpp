/*
 * Turns off collision for chosen pairs of physics layers. A pair that isn't listed keeps the
 * setting the engine already holds, so every exception has to be written here.
 */
#include "scenes/content/PhysicsLayers.h"

#include "engine/physics/Physics3D.h"

namespace scenes {

void PhysicsLayers::apply(engine::Physics3D& physics) {
    physics.setLayerCollision(CarGate, Ground, false);
    physics.setLayerCollision(CarGate, PlayerCar, false);
    physics.setLayerCollision(CarGate, Player, false);
    physics.setLayerCollision(CarGate, Dog, false);
    // The side volumes would otherwise meet one another.
    physics.setLayerCollision(CarGate, CarGate, false);
    physics.setLayerCollision(CarGate, Pickups, false);
    physics.setLayerCollision(Dog, Player, false);
    physics.setLayerCollision(Dog, PlayerCar, false);
    physics.setLayerCollision(Dog, ParkedCar, false);
    physics.setLayerCollision(Dog, Traffic, false);
}

}  // namespace scenes
