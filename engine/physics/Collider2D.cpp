/*
 * Ties a 2D collider's life to the physics world: awake looks up the system, enabling and
 * disabling add and remove the collider, and the setters pass changes on through shapeChanged,
 * which does nothing while slot_ is null.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

Collider2D::~Collider2D() {
    if (physics_ && slot_) physics_->world().removeCollider(*this, true);
}

void Collider2D::awake() {
    physics_ = &Physics2D::of(engine());
}

void Collider2D::onEnable() {
    if (physics_) physics_->world().addCollider(*this);
}

void Collider2D::onDisable() {
    if (physics_ && slot_) physics_->world().removeCollider(*this, false);
}

void Collider2D::setTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    shapeChanged();
}

void Collider2D::setOffset(Vec2 o) {
    offset_ = o;
    shapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (!physics_ || !slot_) return nullptr;
    physics_->prepare();
    // Read only after prepare, because a flush is what settles which body a newly placed collider
    // belongs to.
    return slot_ ? slot_->owner : nullptr;
}

void Collider2D::shapeChanged() {
    if (physics_ && slot_) physics_->world().colliderChanged(*this);
}

}  // namespace engine
