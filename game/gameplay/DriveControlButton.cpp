/*
 * Turns press and release into a value from 0 to 1 that the touch inputs can read. The pointer
 * events only change isPressing; update() moves the value frame by frame, and release() is the
 * common way out for a lifted finger, a button that is not interactable and a disabled object.
 * Registration with TouchInputs lasts from onEnable() to onDisable().
 */
#include "game/gameplay/DriveControlButton.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/gameplay/GamePlay.h"

namespace game {

void DriveControlButton::awake() {
    if (!button) button = gameObject().getComponent<engine::Button>();
}

void DriveControlButton::onEnable() {
    input = 0;
    isPressing = false;
    vehicle::TouchInputs::of(engine()).registerControl(*this);
}

void DriveControlButton::onDisable() {
    release();
    input = 0;
    vehicle::TouchInputs::of(engine()).unregisterControl(*this);
}

bool DriveControlButton::isBrake() const {
    const std::string& name = gameObject().name();
    return name == "Brake" || name == "EBrake";
}

void DriveControlButton::release() {
    // Remembered so that letting go of a brake that was not held leaves the light alone.
    const bool wasPressing = isPressing;
    isPressing = false;
    if (wasPressing && isBrake() && GamePlay::instance) GamePlay::instance->SetMatEmisssion(false);
}

void DriveControlButton::onPointerDown(const engine::PointerEvent&) {
    isPressing = true;
    if (isBrake() && GamePlay::instance) GamePlay::instance->SetMatEmisssion(true);
}

void DriveControlButton::onPointerUp(const engine::PointerEvent&) {
    release();
}

void DriveControlButton::update() {
    if (button && !button->isInteractable()) {
        release();
        input = 0;
        return;
    }
    const float dt = engine().time().deltaTime();
    // At the default 5 per second a full press takes 0.2 s; a frame of 0.02 s adds 0.1.
    input += isPressing ? dt * sensitivity : -dt * gravity;
    input = std::clamp(input, 0.0f, 1.0f);
}

}  // namespace game
