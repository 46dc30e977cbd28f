/*
 * Keeps one smoothed yaw and derives the camera's position and aim from it on each late update.
 * Only the heading is smoothed; the position follows the target rigidly. While placed_ is false,
 * the next update with a target takes over its yaw at once.
 */
#include "packages/character/FollowCamera.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace character {

using engine::Vec3;

void FollowCamera::setTarget(engine::GameObject* target) {
    target_ = target;
    placed_ = false;
}

void FollowCamera::onEnable() {
    placed_ = false;
}

void FollowCamera::lateUpdate() {
    engine::GameObject* target = target_.get();
    if (!target) return;
    const engine::Transform& t = target->transform();
    const Vec3 f = t.forward();
    // A target facing straight up or down keeps the heading the camera had.
    const bool hasHeading = f.x * f.x + f.z * f.z > 1e-8f;
    const float targetYaw = hasHeading ? std::atan2(f.x, f.z) * engine::Rad2Deg : yaw_;
    if (!placed_) {
        yaw_ = targetYaw;
        placed_ = true;
    } else {
        const float dt = engine().time().deltaTime();
        // Exponential decay makes the swing independent of the frame rate: smoothing 6 over 0.1 s
        // closes about 45% of the gap. Zero or less freezes the yaw.
        const float k = 1 - std::exp(-std::max(smoothing, 0.0f) * dt);
        // Wrapping the difference takes the short way round: from 350 to 10 is +20, not -340.
        yaw_ = engine::wrap360(yaw_ + engine::wrap180(targetYaw - yaw_) * k);
    }
    const Vec3 behind = engine::Quat::euler(0, yaw_, 0) * Vec3::forward();
    const Vec3 pivot = t.position();
    transform().setPosition(pivot - behind * distance + Vec3::up() * height);
    transform().lookAt(pivot + Vec3::up() * lookHeight);
}

}  // namespace character
