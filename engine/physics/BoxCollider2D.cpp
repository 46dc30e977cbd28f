/*
 * Describes a scaled rectangle by its half extents; setting the size reports a shape change.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

void BoxCollider2D::setSize(Vec2 s) {
    size_ = s;
    shapeChanged();
}

Shape2D BoxCollider2D::shape(Vec2 scale) const {
    Shape2D s;
    s.kind = Shape2D::Kind::Box;
    // Absolute values keep a mirrored object's extents positive.
    s.halfSize = {std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f};
    return s;
}

}  // namespace engine
