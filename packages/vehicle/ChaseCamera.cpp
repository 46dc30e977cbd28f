#include "packages/vehicle/ChaseCamera.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Readings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "packages/vehicle/VehicleCar.h"

namespace vehicle {

using engine::Quat;
using engine::Vec3;

namespace {

// How far along the line from the pivot to the wanted spot the camera may go.
float clearReach(engine::Physics3D& physics, std::uint32_t layers, float radius, Vec3 pivot,
                 Vec3 wanted, Vec3 right) {
    const Vec3 line = wanted - pivot;
    const float length = line.length();
    if (layers == 0 || length < 1e-4f) return length;
    // A ray down the middle and one along each side and the top and bottom of a sphere's path:
    // cheaper than a sweep, and enough to keep a wall beside the camera out of the view.
    const Vec3 up = Vec3::up();
    const Vec3 origins[] = {pivot, pivot + right * radius, pivot - right * radius,
                            pivot + up * radius, pivot - up * radius};
    engine::RaycastHit hits[std::size(origins)];
    physics.raycastBundle(origins, line, length + radius, hits, layers, false);
    float reach = length;
    for (const engine::RaycastHit& hit : hits)
        if (hit.collider) reach = std::min(reach, hit.distance - radius);
    return std::max(0.0f, reach);
}

}  // namespace

void ChaseCamera::setTarget(VehicleCar* car) {
    target_ = car;
    reach_ = -1;
    pulledIn_ = false;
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
    const Quat turn = Quat::euler(0, yaw_, 0);
    const Vec3 back = turn * Vec3::back();
    const Vec3 wanted = t.position() + back * distance + Vec3::up() * height;
    // Probed level from above the car at the camera's height: pulled in, the camera stays over
    // the roof instead of sinking into it.
    const Vec3 pivot = t.position() + Vec3::up() * height;
    const Vec3 line = wanted - pivot;
    const float length = line.length();

    // In at once in front of an obstacle, back out gently once it is gone.
    const float clear =
        obstacleLayers == 0
            ? length
            : clearReach(engine::Physics3D::of(engine()), obstacleLayers, obstacleRadius, pivot,
                         wanted, turn * Vec3::right());
    if (reach_ < 0 || clear <= reach_ || !pulledIn_) {
        reach_ = clear;
    } else {
        reach_ = std::min(clear, reach_ + easeOutSpeed * engine().time().unscaledDeltaTime());
    }
    pulledIn_ = reach_ < length - 1e-3f;
    const Vec3 at = length > 1e-4f ? pivot + line * (reach_ / length) : wanted;
    transform().setPositionAndRotation(at, Quat::euler(pitchAngle, yaw_, 0));

    if (auto* camera = gameObject().getComponent<engine::Camera>())
        camera->setFieldOfView(fovForSpeed(car->speed()));
}

}  // namespace vehicle

namespace vehicle {

void ChaseCamera::publishReadings(engine::Readings& readings) const {
    readings.add("distance", distance);
    readings.add("height", height);
    readings.add("pitch", pitchAngle);
    readings.add("minfov", minFov);
    // Where it really is: shorter than `distance` while a wall pulls it in.
    readings.add("reach", reach_ < 0 ? distance : reach_);
}

}  // namespace vehicle
