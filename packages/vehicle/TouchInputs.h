#pragma once

#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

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
// A control registers while it is enabled and must unregister before it goes away.
class TouchInputs : public engine::EngineSystem {
public:
    static constexpr std::string_view SystemName = "TouchInputs";
    // The one registered with the engine; never made on first use.
    static TouchInputs& of(engine::Engine& engine);

    void registerControl(TouchControl& c);
    void unregisterControl(TouchControl& c);
    bool isRegistered(const TouchControl& c) const;

    float throttle() const { return values_[0]; }
    float brake() const { return values_[1]; }
    float steerLeft() const { return values_[2]; }
    float steerRight() const { return values_[3]; }
    float handbrake() const { return values_[4]; }
    float nitro() const { return values_[5]; }
    float value(TouchControlKind k) const { return values_[index(k)]; }

    // A value a script holds for a control (a boost holds nitro at 1): it counts on top of the
    // controls, from now until it is set back to 0 or the scene unloads, and cars honour it
    // whichever input they read.
    void hold(TouchControlKind k, float v);
    float held(TouchControlKind k) const { return held_[index(k)]; }
    void setNitro(float v) { hold(TouchControlKind::Nitro, v); }

    void beginFrame(engine::Engine&) override;
    // The collector outlives scenes; what a scene's scripts held goes with the scene.
    void sceneUnloading(engine::Engine&, engine::Scene&) override;

private:
    static constexpr int Kinds = 6;
    static int index(TouchControlKind k);

    std::vector<TouchControl*> controls_;
    float collected_[Kinds] = {0, 0, 0, 0, 0, 0};
    float held_[Kinds] = {0, 0, 0, 0, 0, 0};
    float values_[Kinds] = {0, 0, 0, 0, 0, 0};
};

}  // namespace vehicle
