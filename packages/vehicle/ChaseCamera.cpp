#include "packages/vehicle/ChaseCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "packages/vehicle/VehicleCar.h"

namespace vehicle {

using engine::Quat;
using engine::Vec3;

void ChaseCamera::setTarget(VehicleCar* car) {
    target_ = car;
}

float ChaseCamera::fovForSpeed(float speedKmh) const {
    const float s = std::isfinite(speedKmh) ? std::fabs(speedKmh) : 0.0f;
    const float t = fovSpeed > 0 ? engine::clamp01(s / fovSpeed) : (s > 0 ? 1.0f : 0.0f);
    return minFov + (std::max(minFov, maxFov) - minFov) * t;
}

void ChaseCamera::lateUpdate() {
    VehicleCar* car = target_.get();
    if (!car || cameraMode == CameraMode::Held) return;

    const engine::Transform& t = car->transform();
    Vec3 heading = t.forward();
    heading.y = 0;
    if (heading.sqrLength() > 1e-6f) yaw_ = std::atan2(heading.x, heading.z) * engine::Rad2Deg;
    const Vec3 back = Quat::euler(0, yaw_, 0) * Vec3::back();
    transform().setPositionAndRotation(t.position() + back * distance + Vec3::up() * height,
                                       Quat::euler(pitchAngle, yaw_, 0));

    if (auto* camera = gameObject().getComponent<engine::Camera>())
        camera->setFieldOfView(fovForSpeed(car->speed()));
}

}  // namespace vehicle
