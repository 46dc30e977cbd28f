/*
 * Builds a circle description from radius and scale.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}

Shape2D CircleCollider2D::shape(Vec2 scale) const {
    Shape2D s;
    s.kind = Shape2D::Kind::Circle;
    // Scale (-3, 2) with radius 0.5 gives 1.5; signs are dropped.
    s.radius = std::fabs(radius_) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return s;
}

}  // namespace engine
