#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of `size` (full extents) around the offset.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 s);

    Shape2D shape(Vec2 scale) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace engine
