/*
 * Runs the timed part of a stunt jump and the delayed return of a coin. StuntCameraSet checks the
 * car's speed, then starts the nose-up turn and the camera move side by side and schedules
 * ResetStuntValues to end both. The camera routine also switches gravity, which belongs to the
 * whole physics world, so gravityLowered_ records whether this volume still owes a restore.
 */
#include "game/missions/TriggerEvnetSender.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics3D.h"
#include "game/gameplay/CarController.h"
#include "game/gameplay/GamePlay.h"
#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/VehicleCar.h"

namespace game {

namespace {

constexpr float StuntPitch = -21;  // degrees, nose up
constexpr float RotationSeconds = 1.5f;
constexpr float RestorePitch = 4;
constexpr float ResetDelayExtra = 0.2f;
constexpr engine::Vec3 EarthGravity{0, -9.81f, 0};
// At the same upward take-off speed, a jump lasts about 1.4 times as long as under normal gravity
// (9.81 / 7).
constexpr engine::Vec3 StuntGravity{0, -7, 0};

// Normalised linear interpolation along the shorter arc.
engine::Quat nlerp(engine::Quat a, engine::Quat b, float t) {
    t = engine::clamp01(t);
    const float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negative are the same rotation; flipping the sign on a negative dot
    // product avoids the long way round.
    const float s = d < 0 ? -1.0f : 1.0f;
    const engine::Quat q{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t,
                         a.z + (s * b.z - a.z) * t, a.w + (s * b.w - a.w) * t};
    // A straight blend of two unit quaternions is shorter than unit length, so it is scaled back
    // to a valid rotation.
    return q.normalized();
}

}  // namespace

void TriggerEvnetSender::onEnable() {
    carRequireSpeed = RequiredSpeed;
}

void TriggerEvnetSender::onDestroy() {
    // Only a volume that lowered gravity itself may reset it on removal; others would cut short a
    // stunt running elsewhere.
    if (!gravityLowered_) return;
    if (engine::Physics3D* physics = engine().findSystem<engine::Physics3D>())
        physics->setGravity(EarthGravity);
}

void TriggerEvnetSender::StuntCameraSet() {
    GamePlay* gp = GamePlay::instance;
    tempCamera = gp ? gp->vehCamera : nullptr;
    tempCar = gp ? gp->currentCar : nullptr;
    CarController* car = tempCar.get();
    if (!car || !car->vehCar) return;
    if (car->vehCar->speed() < static_cast<float>(carRequireSpeed)) return;

    startRoutine(SetRotation());
    startRoutine(SetCamWithPitch(5, 9, 39, timeAnims, false));
    // The extra 0.2 s lets the camera move finish before the reset stops it: with timeAnims 3 the
    // reset comes at 3.2 s. A timeAnims below 1.3 would also cut off the 1.5 s turn.
    invokeAfter("ResetStuntValues", timeAnims + ResetDelayExtra, [this] { ResetStuntValues(); });
}

engine::Routine TriggerEvnetSender::SetRotation() {
    GamePlay* gp = GamePlay::instance;
    tempCar = gp ? gp->currentCar : nullptr;
    if (!tempCar) co_return;

    const engine::Quat start = tempCar->transform().rotation();
    const engine::Vec3 euler = start.eulerAngles();
    // Only the pitch is replaced; heading and roll stay as they were on entry, so the car keeps
    // its direction through the turn.
    const engine::Quat target = engine::Quat::euler(StuntPitch, euler.y, euler.z);
    float elapsed = 0;
    while (elapsed < RotationSeconds) {
        // The car may be left (and destroyed) mid-turn.
        if (!tempCar) co_return;
        elapsed += engine().time().deltaTime();
        tempCar->transform().setRotation(nlerp(start, target, elapsed / RotationSeconds));
        co_await engine::nextFrame();
    }
    if (tempCar) tempCar->transform().setRotation(target);
}

engine::Routine TriggerEvnetSender::SetCamWithPitch(float targetHeight, float targetDistance,
                                                    float targetPitch, float duration,
                                                    bool setEarthGravity) {
    float elapsed = 0;
    vehicle::ChaseCamera* cam = tempCamera.get();
    const float startHeight = cam ? cam->height : targetHeight;
    const float startDistance = cam ? cam->distance : targetDistance;
    const float startPitch = cam ? cam->pitchAngle : targetPitch;

    // Gravity switches at once, before the first eased frame, and does so even without a camera.
    SetEarthGravity(setEarthGravity);

    // A duration of zero skips the loop, and with it the division, and goes straight to the final
    // values.
    while (elapsed < duration) {
        elapsed += engine().time().deltaTime();
        const float t = engine::clamp01(elapsed / duration);
        if (vehicle::ChaseCamera* c = tempCamera.get()) {
            c->distance = engine::lerpf(startDistance, targetDistance, t);
            c->height = engine::lerpf(startHeight, targetHeight, t);
            c->pitchAngle = engine::lerpf(startPitch, targetPitch, t);
        }
        co_await engine::nextFrame();
    }
    if (vehicle::ChaseCamera* c = tempCamera.get()) {
        c->distance = targetDistance;
        c->height = targetHeight;
        c->pitchAngle = targetPitch;
    }
}

void TriggerEvnetSender::ResetStuntValues() {
    // Ends any turn or camera move still running, which would otherwise write against the restore
    // routine started below.
    stopAllRoutines();
    CarController* car = tempCar.get();
    if (canSetCamera && car) {
        startRoutine(
            SetCamWithPitch(car->carHeight, car->carDistance, RestorePitch, timeAnims, true));
        return;
    }
    // Gravity goes back even when the camera stays (or the player has left the car since):
    // the lowered value must never outlast the stunt.
    SetEarthGravity(true);
}

void TriggerEvnetSender::SetEarthGravity(bool setOriginal) {
    engine::Physics3D::of(engine()).setGravity(setOriginal ? EarthGravity : StuntGravity);
    gravityLowered_ = !setOriginal;
}

void TriggerEvnetSender::Active_Coin_AfterDelay() {
    invokeAfter("DelayObj", CoinReturnSeconds, [this] { DelayObj(); });
}

void TriggerEvnetSender::DelayObj() {
    gameObject().setActive(true);
}

}  // namespace game
