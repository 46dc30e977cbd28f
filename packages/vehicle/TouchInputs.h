#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {
class Engine;
}

namespace vehicle {

enum class TouchControlKind { Throttle, Brake, SteerLeft, SteerRight, Handbrake, Nitro };

// An on-screen control the collector reads each frame: a pedal or steering button. The game's
// own buttons implement it.
class TouchControl {
public:
    virtual ~TouchControl() = default;
    virtual TouchControlKind controlKind() const = 0;
    virtual float controlValue() const = 0;  // 0..1
    // Controls on hidden objects are not read.
    virtual bool controlActive() const = 0;
};

// Collects one 0..1 value per control from the registered on-screen controls, once per frame.
class TouchInputs : public engine::EngineSystem {
public:
    static TouchInputs& of(engine::Engine& engine);

    void registerControl(TouchControl& c);
    void unregisterControl(TouchControl& c);

    float throttle() const { return values_[0]; }
    float brake() const { return values_[1]; }
    float steerLeft() const { return values_[2]; }
    float steerRight() const { return values_[3]; }
    float handbrake() const { return values_[4]; }
    float nitro() const { return values_[5]; }
    float value(TouchControlKind k) const { return values_[static_cast<int>(k)]; }

    void beginFrame(engine::Engine&) override;

private:
    std::vector<TouchControl*> controls_;
    float values_[6] = {0, 0, 0, 0, 0, 0};
};

}  // namespace vehicle
