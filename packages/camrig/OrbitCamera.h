#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace camrig {

// Orbits its target at a distance and height. The horizontal axis value 0..1 maps to the orbit
// angle 0..360 degrees around the target (0.5 looks at the target's front).
class OrbitCamera : public engine::Component {
public:
    float distance = 6;
    float height = 1.5f;
    float horizontalAxis = 0.5f;  // 0..1, wraps

    void setTarget(engine::GameObject* t) { target_ = t; }
    engine::GameObject* target() const { return target_.get(); }
    // Degrees around the target, 0..360.
    float orbitAngle() const;

    void lateUpdate() override;

private:
    engine::Handle<engine::GameObject> target_;
};

// Feeds drag input (mouse or finger) to an orbit camera; scripts disable it to take the camera
// away from the player for a while.
class OrbitInputProvider : public engine::Component {
public:
    float dragSensitivity = 0.0015f;  // axis units per pixel

    void setCamera(OrbitCamera* camera) { camera_ = camera; }
    OrbitCamera* camera() const { return camera_.get(); }

    void update() override;
    void onDisable() override { dragging_ = false; }

private:
    engine::Handle<OrbitCamera> camera_;
    bool dragging_ = false;
    engine::Vec2 last_{};
};

}  // namespace camrig
