/*
 * Turns horizontal drags into an orbit angle and places the camera from it. The input provider
 * only adds to the camera's axis, which may leave 0..1; the camera wraps it on reading and moves
 * itself in lateUpdate().
 */
#include "packages/camrig/OrbitCamera.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"

namespace camrig {

float OrbitCamera::orbitAngle() const {
    float a = horizontalAxis - std::floor(horizontalAxis);
    return a * 360.0f;
}

void OrbitCamera::lateUpdate() {
    engine::GameObject* t = target_.get();
    if (!t) return;
    // Axis 0.5 puts the camera in front of the target, looking back at it.
    const float yaw = orbitAngle();
    const engine::Vec3 centre = t->transform().position();
    // Adding the target's own yaw makes the orbit turn with the target.
    const engine::Vec3 offset = engine::Quat::euler(0, yaw + t->transform().eulerAngles().y, 0) *
                                engine::Vec3{0, 0, -distance};
    transform().setPosition(centre + offset + engine::Vec3{0, height, 0});
    transform().lookAt(centre + engine::Vec3{0, height * 0.5f, 0});
}

void OrbitInputProvider::update() {
    OrbitCamera* cam = camera_.get();
    if (!cam) return;
    const engine::Input& in = engine().input();
    const bool held = in.pointerHeld();
    const engine::Vec2 p = in.pointerPosition();
    // The first held frame only records the position; measuring from the pointer's older position
    // would swing the camera.
    if (held && dragging_) cam->horizontalAxis += (p.x - last_.x) * dragSensitivity;
    dragging_ = held;
    last_ = p;
}

}  // namespace camrig
