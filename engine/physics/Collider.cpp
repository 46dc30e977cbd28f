/*
 * Links a collider's life cycle to the 3D physics world. awake() finds the physics, enabling
 * registers the collider, and disabling or destruction removes it while it holds a slot.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/Physics3D.h"
#include "engine/physics/PhysicsWorld3D.h"

namespace engine {

Collider::~Collider() {
    if (physics_ && slot_) physics_->world().removeCollider(*this, true);
}

void Collider::awake() {
    physics_ = &Physics3D::of(engine());
}

void Collider::onEnable() {
    if (physics_) physics_->world().addCollider(*this);
}

void Collider::onDisable() {
    if (physics_ && slot_) physics_->world().removeCollider(*this, false);
}

void Collider::setTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    shapeChanged();
}

void Collider::setCenter(Vec3 c) {
    center_ = c;
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!physics_ || !slot_) return nullptr;
    physics_->prepare();
    // slot_ is tested again because prepare() may have changed it.
    return slot_ ? slot_->owner : nullptr;
}

void Collider::shapeChanged() {
    // The stamp grows even while unregistered, so changes made then still show.
    ++shapeStamp_;
    if (physics_ && slot_) physics_->world().colliderChanged(*this);
}

}  // namespace engine
