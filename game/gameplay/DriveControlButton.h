#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "packages/vehicle/TouchInputs.h"

namespace engine {
class Button;
}

namespace game {

// A touch pedal, steering, handbrake or nitro button of the driving screen. Its value rises
// while held and falls when let go, so a tap steers gently; the "Brake" and "EBrake" buttons
// light the driven car's brake lights while held.
class DriveControlButton : public engine::Component, public vehicle::TouchControl {
public:
    DriveControlButton() = default;
    explicit DriveControlButton(vehicle::TouchControlKind kind) : kind(kind) {}

    vehicle::TouchControlKind kind = vehicle::TouchControlKind::Throttle;
    engine::Handle<engine::Button> button;
    float input = 0;
    float sensitivity = 5;
    float gravity = 5;
    bool isPressing = false;

    vehicle::TouchControlKind controlKind() const override { return kind; }
    float controlValue() const override { return input; }
    bool controlActive() const override { return isActiveAndEnabled(); }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onPointerDown(const engine::PointerEvent&) override;
    void onPointerUp(const engine::PointerEvent&) override;

private:
    bool isBrake() const;
    // Lets go: the value drops and a held brake light goes out.
    void release();
};

}  // namespace game
