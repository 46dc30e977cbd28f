#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// The convex hull of a set of local points, offset by `center`.
class ConvexCollider : public Collider {
public:
    const std::vector<Vec3>& points() const { return points_; }
    void setPoints(std::vector<Vec3> points);
    // A ramp: a wedge `length` long along local Z, `width` wide, rising from the ground at -Z to
    // `height` at +Z, its base centred on the origin.
    void setWedge(float length, float width, float height);

    std::unique_ptr<btCollisionShape> createShape(Vec3 scale) const override;
    float volume(Vec3 scale) const override;

private:
    std::vector<Vec3> points_;
};

}  // namespace engine
