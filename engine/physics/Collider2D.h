#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Physics2D;
class Rigidbody2D;
struct ColliderSlot2D;

// A collider's outline around its own centre, at a world scale.
struct Shape2D {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    Vec2 halfSize{0.5f, 0.5f};  // box
    float radius = 0.5f;        // circle
};

// Base of the 2D collision shapes, which lie in the world's XY plane. A collider belongs to the
// nearest Rigidbody2D on its object or a parent, or else is static. It takes part while it is
// active and enabled.
class Collider2D : public Component {
public:
    Collider2D() = default;
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool on);
    // Offset of the shape from the object's origin, in the object's local XY.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 o);

    Rigidbody2D* attachedRigidbody() const;

    virtual Shape2D shape(Vec2 scale) const = 0;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

protected:
    void shapeChanged();

private:
    friend class PhysicsWorld2D;
    template <class, class, class>
    friend class ColliderRegistry;
    friend class Physics2D;

    Physics2D* physics_ = nullptr;
    ColliderSlot2D* slot_ = nullptr;
    Vec2 offset_{};
    bool isTrigger_ = false;
};

}  // namespace engine
