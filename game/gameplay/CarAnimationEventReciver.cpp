/*
 * Undoes the stunt state of GamePlay::currentCar in two steps: ResetTimescele() restores physics,
 * tilt and time scale at once, and DelayCamera() follows by a delayed call to set the chase mode.
 * Without a gameplay or a current car the first step does nothing, so the second is not scheduled
 * either.
 */
#include "game/gameplay/CarAnimationEventReciver.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/CarController.h"
#include "game/gameplay/GamePlay.h"
#include "packages/vehicle/ChaseCamera.h"

namespace game {

void CarAnimationEventReciver::ResetTimescele() {
    GamePlay* gp = GamePlay::instance;
    CarController* car = gp ? gp->currentCar.get() : nullptr;
    if (!car) return;
    if (engine::Rigidbody* body = car->carRb.get())
        body->setConstraints(engine::RigidbodyConstraints::None);
    engine::Transform& t = car->transform();
    const engine::Vec3 e = t.eulerAngles();
    // Only z is cleared; the x and y angles stay as they were.
    t.setEulerAngles({e.x, e.y, 0});
    engine().time().setTimeScale(1);
    invokeAfter("DelayCamera", CameraDelay, [this] { DelayCamera(); });
}

void CarAnimationEventReciver::DelayCamera() {
    if (GamePlay* gp = GamePlay::instance)
        if (vehicle::ChaseCamera* cam = gp->vehCamera.get()) cam->cameraMode = vehicle::CameraMode::Chase;
}

}  // namespace game
