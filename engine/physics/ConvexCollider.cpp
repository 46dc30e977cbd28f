/*
 * Keeps a set of local points and turns them, scaled, into a Bullet convex hull, with a
 * bounding-box volume beside it. An empty set gives a null shape and zero volume.
 */
#include "engine/physics/ConvexCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

void ConvexCollider::setPoints(std::vector<Vec3> points) {
    points_ = std::move(points);
    shapeChanged();
}

void ConvexCollider::setWedge(float length, float width, float height) {
    const float l = std::fabs(length) * 0.5f;
    const float w = std::fabs(width) * 0.5f;
    const float h = std::fabs(height);
    // Length 4, width 2 and height 1 give x of -1 and 1, z of -2 and 2, and y of 1 only at +Z.
    setPoints({{-w, 0, -l}, {w, 0, -l}, {-w, 0, l}, {w, 0, l}, {-w, h, l}, {w, h, l}});
}

std::unique_ptr<btCollisionShape> ConvexCollider::createShape(Vec3 scale) const {
    if (points_.empty()) return nullptr;
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vec3& p : points_) {
        const Vec3 s = p.scaled(scale);
        // False puts off the bounds for each point; recalcLocalAabb works them out once after the
        // loop.
        hull->addPoint(btVector3(s.x, s.y, s.z), false);
    }
    hull->recalcLocalAabb();
    // A hull's margin lies outside it; keep the skin thin.
    hull->setMargin(0.01f);
    return hull;
}

float ConvexCollider::volume(Vec3 scale) const {
    // The hull's bounding box: enough to share a body's mass among its parts.
    if (points_.empty()) return 0;
    Vec3 lo = points_.front().scaled(scale);
    Vec3 hi = lo;
    for (const Vec3& p : points_) {
        const Vec3 s = p.scaled(scale);
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y), std::min(lo.z, s.z)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y), std::max(hi.z, s.z)};
    }
    const Vec3 d = hi - lo;
    // That same wedge at scale 1 gives 2 * 1 * 4 = 8, twice its true volume.
    return d.x * d.y * d.z;
}

}  // namespace engine
