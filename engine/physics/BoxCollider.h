#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// An oriented box of `size` (full extents) around `center`.
class BoxCollider : public Collider {
public:
    Vec3 size() const { return size_; }
    void setSize(Vec3 s);

    std::unique_ptr<btCollisionShape> createShape(Vec3 scale) const override;
    float volume(Vec3 scale) const override;

private:
    Vec3 size_{1, 1, 1};
};

}  // namespace engine
