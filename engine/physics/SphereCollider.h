#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around `center`; a non-uniform scale uses its largest axis.
class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float r);

    std::unique_ptr<btCollisionShape> createShape(Vec3 scale) const override;
    float volume(Vec3 scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
