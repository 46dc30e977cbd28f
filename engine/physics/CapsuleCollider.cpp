/*
 * Turns radius, full height and scale into a Bullet capsule and its volume, both from the same
 * dimensions.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
struct Dimensions {
    float radius;
    float straight;  // length of the cylinder between the caps
};
// Radius follows the larger horizontal scale. A height below the diameter leaves no straight part,
// so the capsule becomes a sphere.
Dimensions dimensions(float radius, float height, Vec3 scale) {
    const float r =
        std::max(std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.z)), 1e-4f);
    const float h = std::fabs(height * scale.y);
    return {r, std::max(0.0f, h - 2 * r)};
}
}  // namespace

void CapsuleCollider::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    height_ = h;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::createShape(Vec3 scale) const {
    const Dimensions d = dimensions(radius_, height_, scale);
    return std::make_unique<btCapsuleShape>(d.radius, d.straight);
}

float CapsuleCollider::volume(Vec3 scale) const {
    const Dimensions d = dimensions(radius_, height_, scale);
    // Cylinder plus the two caps as one sphere: radius 0.5 and height 2 give about 1.31.
    return Pi * d.radius * d.radius * (d.straight + 4.0f / 3.0f * d.radius);
}

}  // namespace engine
