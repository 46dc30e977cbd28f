#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionShape;

namespace engine {

class Physics3D;
class Rigidbody;
struct ColliderSlot;

// Base of the 3D collision shapes. A collider with no Rigidbody on its object or a parent is
// static; solid colliders under a Rigidbody form one compound body with it, and trigger
// colliders under it move with it. A collider takes part while it is active and enabled.
class Collider : public Component {
public:
    Collider() = default;
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool on);
    // Offset of the shape from the object's origin, in the object's local space.
    Vec3 center() const { return center_; }
    void setCenter(Vec3 c);

    // The body this collider moves with, or none when it is static or out of the world.
    Rigidbody* attachedRigidbody() const;

    // The Bullet shape at a world scale, around the shape's own centre.
    virtual std::unique_ptr<btCollisionShape> createShape(Vec3 scale) const = 0;
    // Volume at a world scale; a compound body shares its mass among its colliders by volume.
    virtual float volume(Vec3 scale) const = 0;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

protected:
    // Subclasses call this whenever their dimensions change.
    void shapeChanged();

private:
    friend class PhysicsWorld3D;
    template <class, class, class>
    friend class ColliderRegistry;
    friend class Physics3D;

    Physics3D* physics_ = nullptr;
    ColliderSlot* slot_ = nullptr;  // set while registered with the world
    // Grows with every change of the shape, so a body coming back can tell its shapes still fit.
    std::uint32_t shapeStamp_ = 0;
    Vec3 center_{};
    bool isTrigger_ = false;
};

}  // namespace engine
