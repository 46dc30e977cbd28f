#pragma once

#include "engine/core/Component.h"
#include "packages/vehicle/TouchInputs.h"

namespace vehicle {

// An on-screen pedal or steering button of the driving screen: fully on while a finger (or the
// mouse, or the key the key map ties to it) holds it, off otherwise. It feeds the collector
// while it is shown.
class PedalButton : public engine::Component, public TouchControl {
public:
    PedalButton() = default;
    explicit PedalButton(TouchControlKind kind) : kind(kind) {}

    TouchControlKind kind = TouchControlKind::Throttle;
    bool held() const { return held_; }

    TouchControlKind controlKind() const override { return kind; }
    float controlValue() const override { return held_ ? 1.0f : 0.0f; }
    bool controlActive() const override { return isActiveAndEnabled(); }

    void onEnable() override;
    void onDisable() override;
    void onPointerDown(const engine::PointerEvent&) override { held_ = true; }
    void onPointerUp(const engine::PointerEvent&) override { held_ = false; }

private:
    bool held_ = false;
};

}  // namespace vehicle
