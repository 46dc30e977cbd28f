/*
 * Builds a Bullet sphere, and works out its volume, from a radius scaled by the largest axis scale
 * in absolute value.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float largest(Vec3 s) {
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}
}  // namespace

void SphereCollider::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::createShape(Vec3 scale) const {
    // The floor covers a zero radius or scale; radius 0.5 at scale (1, -3, 2) gives 1.5.
    return std::make_unique<btSphereShape>(std::max(std::fabs(radius_) * largest(scale), 1e-4f));
}

float SphereCollider::volume(Vec3 scale) const {
    const float r = std::fabs(radius_) * largest(scale);
    return 4.0f / 3.0f * Pi * r * r * r;
}

}  // namespace engine
