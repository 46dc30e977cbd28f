#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float Thinnest = 5e-4f;  // half-extent of a box of zero size
}

void BoxCollider::setSize(Vec3 s) {
    size_ = s;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::createShape(Vec3 scale) const {
    const Vec3 h = size_.scaled(scale) * 0.5f;
    const btVector3 half(std::max(std::fabs(h.x), Thinnest), std::max(std::fabs(h.y), Thinnest),
                         std::max(std::fabs(h.z), Thinnest));
    auto box = std::make_unique<btBoxShape>(half);
    // Bullet keeps a box's margin inside it; a thin box needs a thinner one.
    box->setMargin(std::min(btScalar(0.04), 0.5f * std::min({half.x(), half.y(), half.z()})));
    return box;
}

float BoxCollider::volume(Vec3 scale) const {
    const Vec3 s = size_.scaled(scale);
    return std::fabs(s.x * s.y * s.z);
}

}  // namespace engine
