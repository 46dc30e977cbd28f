/*
 * Keeps a camera's projection settings within usable ranges and has the camera listed in the
 * CameraRegistry while it is enabled. The numeric setters here ignore non-finite input and leave
 * the old value in place.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Readings.h"
#include "engine/render/CameraRegistry.h"

namespace engine {

namespace {
constexpr float MinPlaneGap = 0.01f;
}

void Camera::setFieldOfView(float degrees) {
    if (std::isfinite(degrees)) fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f);
}

void Camera::setWidthKeptDownTo(float aspect) {
    if (std::isfinite(aspect)) widthKeptDownTo_ = std::max(aspect, 0.0f);
}

float Camera::fieldOfViewAt(float aspect) const {
    if (!(aspect > 0) || !std::isfinite(aspect) || aspect >= widthKeptDownTo_)
        return fieldOfView_;
    // Half the view's width at unit distance on the reference screen. With a field of 90 and a
    // kept aspect of 1 this is 1; a screen of aspect 0.5 then gets 2 * atan(2), about 126.9
    // degrees.
    const float across = std::tan(fieldOfView_ * 0.5f * Deg2Rad) * widthKeptDownTo_;
    return std::min(2 * std::atan(across / aspect) * Rad2Deg, 179.0f);
}

void Camera::setNearClipPlane(float distance) {
    if (!std::isfinite(distance)) return;
    near_ = std::max(distance, MinPlaneGap);
    // Raising the near plane pushes the far one along, whereas setFarClipPlane stops at the near
    // plane.
    far_ = std::max(far_, near_ + MinPlaneGap);
}

void Camera::setFarClipPlane(float distance) {
    if (std::isfinite(distance)) far_ = std::max(distance, near_ + MinPlaneGap);
}

void Camera::setDepth(float depth) {
    if (std::isfinite(depth)) depth_ = depth;
}

void Camera::onEnable() {
    CameraRegistry::of(engine()).add(*this);
}

void Camera::onDisable() {
    CameraRegistry::of(engine()).remove(*this);
}

}  // namespace engine

namespace engine {

void Camera::publishReadings(Readings& readings) const { readings.add("fov", fieldOfView_); }

}  // namespace engine
