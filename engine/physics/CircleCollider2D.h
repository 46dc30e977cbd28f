#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle around the offset; a non-uniform scale uses its larger axis.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void setRadius(float r);

    Shape2D shape(Vec2 scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
