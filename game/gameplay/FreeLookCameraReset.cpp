/*
 * Moves the orbit camera's horizontal axis to the front value in a routine, with the drag input
 * disabled until finish() restores it. turning_ counts the routines under way, so onDisable()
 * knows whether one was cut short and has to be finished by hand.
 */
#include "game/gameplay/FreeLookCameraReset.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "packages/camrig/OrbitCamera.h"

namespace game {

void FreeLookCameraReset::SetCamtoFront() {
    startRoutine(RotateCameraToFront(TurnSeconds));
}

engine::Routine FreeLookCameraReset::RotateCameraToFront(float duration) {
    ++turning_;
    if (camrig::OrbitInputProvider* input = inputProvider.get()) input->setEnabled(false);
    const float start = freeLookCamera ? freeLookCamera->horizontalAxis : cameraFrontViewValue;
    const float end = cameraFrontViewValue;
    // A zero or negative duration skips the loop, which also avoids dividing by it.
    float t = duration > 0 ? 0.0f : 1.0f;
    while (t < 1) {
        t += engine().time().deltaTime() / duration;
        // The clamp stops an overshoot: from 0.1 to 0.5, t = 0.5 gives 0.3 and t = 1.02 still
        // gives 0.5.
        if (camrig::OrbitCamera* cam = freeLookCamera.get())
            cam->horizontalAxis = start + std::clamp(t, 0.0f, 1.0f) * (end - start);
        co_await engine::nextFrame();
    }
    --turning_;
    finish();
}

void FreeLookCameraReset::finish() {
    if (camrig::OrbitCamera* cam = freeLookCamera.get()) cam->horizontalAxis = cameraFrontViewValue;
    if (camrig::OrbitInputProvider* input = inputProvider.get()) input->setEnabled(true);
}

void FreeLookCameraReset::onDisable() {
    if (turning_ == 0) return;
    turning_ = 0;  // their sequences end with the object
    finish();
}

}  // namespace game
