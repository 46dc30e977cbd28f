#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule standing along the local Y axis; `height` is its full length, caps included.
class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);

    std::unique_ptr<btCollisionShape> createShape(Vec3 scale) const override;
    float volume(Vec3 scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace engine
