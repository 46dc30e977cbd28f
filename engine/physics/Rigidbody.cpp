/*
 * Holds a body's settings and motion and passes them to the Bullet body that the world keeps for
 * it. Calls that need that body go through liveBody, which has a waiting one built first and
 * queues it for the next step. Without a body, velocities and forces are held in the component's
 * own fields and moves go straight to the transform. A kinematic body reports its velocity from
 * those fields too. awake must run first, since it fetches the Physics3D through which the world
 * is reached.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Readings.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/PhysicsWorld3D.h"

namespace engine {

namespace {

// Lightest body the solver is given.
constexpr float LightestMass = 1e-7f;

// An axis gets 0 when frozen and 1 when free: with only Y frozen, the factor (1, 0, 1) turns a
// velocity of (3, 5, 2) into (3, 0, 2).
btVector3 linearFactor(RigidbodyConstraints c) {
    return {hasAny(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            hasAny(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            hasAny(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

btVector3 angularFactor(RigidbodyConstraints c) {
    return {hasAny(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            hasAny(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            hasAny(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

Vec3 masked(Vec3 v, const btVector3& factor) {
    return bt::vec(bt::vec(v) * factor);
}

// Bullet damps by (1 - d)^dt; this d makes that exp(-drag * dt).
btScalar damping(float drag) {
    // A drag of 1 gives d = 0.632, and over a step of 0.02 the body keeps 0.368^0.02 = 0.98 of its
    // speed, which is exp(-0.02).
    return 1.0f - std::exp(-std::max(0.0f, drag));
}

}  // namespace

Rigidbody::~Rigidbody() {
    // A disabled body may still have a parked record in the world, so being unregistered is not
    // enough to skip the removal.
    if (physics_ && (registered_ || parkedRecord_)) physics_->world().removeRigidbody(*this, true);
}

void Rigidbody::awake() {
    physics_ = &Physics3D::of(engine());
}

void Rigidbody::onEnable() {
    if (physics_) physics_->world().addRigidbody(*this);
}

void Rigidbody::onDisable() {
    if (physics_ && registered_) physics_->world().removeRigidbody(*this, false);
}

// Null while out of the world. prepare may build the record, so it is looked for again afterwards.
// Even a plain read queues the body, while a change made later through a kept pointer would not.
btRigidBody* Rigidbody::liveBody() const {
    if (!physics_ || !registered_) return nullptr;
    if (!record_ || record_->needsRebuild) physics_->prepare();
    if (!record_) return nullptr;
    // Whoever reaches the body may change it: it is looked at around the next step.
    physics_->world().queueSync(*record_);
    return record_->body.get();
}

btRigidBody* Rigidbody::bulletBody() const {
    return liveBody();
}

void Rigidbody::applyMotionSettings() {
    if (!record_) return;
    physics_->world().queueSync(*record_);
    btRigidBody& b = *record_->body;
    b.setDamping(damping(drag_), damping(angularDrag_));
    const btVector3 lf = linearFactor(constraints_);
    const btVector3 af = angularFactor(constraints_);
    b.setLinearFactor(lf);
    b.setAngularFactor(af);
    if (kinematic_) return;
    // Bullet's factors limit what forces and impulses add, so speed already held along a newly
    // frozen axis has to be taken out here.
    b.setLinearVelocity(b.getLinearVelocity() * lf);
    b.setAngularVelocity(b.getAngularVelocity() * af);
    if (useGravity_) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(bt::vec(physics_->gravity()));
    } else {
        // Bullet hands the world's gravity to bodies without this flag, so the flag keeps the zero
        // set next from being overwritten.
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
    b.activate(true);
}

void Rigidbody::setMass(float kg) {
    // NaN would come through std::max unchanged, so it is turned away first and the old mass
    // stays.
    if (std::isnan(kg)) return;
    // Bullet takes a mass of zero for a static body, so zero and negative values become the
    // lightest mass.
    mass_ = std::max(kg, LightestMass);
    // A body waiting for a rebuild takes the mass then.
    if (!record_ || record_->needsRebuild || kinematic_) return;
    physics_->world().applyMass(*record_);
    applyMotionSettings();  // Bullet keeps gravity as a force, which scales with the mass
}

void Rigidbody::setDrag(float d) {
    drag_ = std::max(0.0f, d);
    applyMotionSettings();
}

void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = std::max(0.0f, d);
    applyMotionSettings();
}

void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    applyMotionSettings();
}

void Rigidbody::setKinematic(bool on) {
    if (kinematic_ == on) return;
    kinematic_ = on;
    velocity_ = angularVelocity_ = {};
    if (physics_ && registered_) physics_->world().rigidbodyChanged(*this);
}

void Rigidbody::setConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    velocity_ = masked(velocity_, linearFactor(c));
    angularVelocity_ = masked(angularVelocity_, angularFactor(c));
    applyMotionSettings();
}

Vec3 Rigidbody::velocity() const {
    const btRigidBody* b = liveBody();
    if (b && !kinematic_) return bt::vec(b->getLinearVelocity());
    return velocity_;
}

void Rigidbody::setVelocity(Vec3 v) {
    btRigidBody* b = liveBody();
    if (!b || kinematic_) {
        // Held for a body out of the world; a kinematic body only reports it.
        velocity_ = masked(v, linearFactor(constraints_));
        return;
    }
    // setLinearVelocity does not apply the factor itself, so frozen axes are zeroed here.
    b->setLinearVelocity(bt::vec(v) * b->getLinearFactor());
    b->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    const btRigidBody* b = liveBody();
    if (b && !kinematic_) return bt::vec(b->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    btRigidBody* b = liveBody();
    if (!b || kinematic_) {
        angularVelocity_ = masked(w, angularFactor(constraints_));
        return;
    }
    b->setAngularVelocity(bt::vec(w) * b->getAngularFactor());
    b->activate(true);
}

Vec3 Rigidbody::centerOfMass() const {
    if (liveBody()) return record_->centerOfMass;
    return centerOfMassSet_ ? centerOfMass_ : Vec3{};
}

void Rigidbody::setCenterOfMass(Vec3 local) {
    centerOfMass_ = local;
    centerOfMassSet_ = true;
    // Bullet puts a body's origin at its centre of mass, so a new centre changes where the shapes
    // sit around it.
    if (physics_ && registered_) physics_->world().rigidbodyChanged(*this);
}

void Rigidbody::resetCenterOfMass() {
    centerOfMassSet_ = false;
    if (physics_ && registered_) physics_->world().rigidbodyChanged(*this);
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (const btRigidBody* b = liveBody()) return bt::vec(b->getCenterOfMassPosition());
    return transform().position() + transform().rotation() * centerOfMass();
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (kinematic_) return;
    btRigidBody* b = liveBody();
    if (!b) {
        switch (mode) {
            case ForceMode::Force:
                pendingForce_ += force;
                break;
            case ForceMode::Acceleration:
                pendingForce_ += force * mass_;
                break;
            case ForceMode::Impulse:
                // setVelocity masks the sum, so frozen axes gain nothing; an impulse of 10 on 2 kg
                // adds 5.
                setVelocity(velocity_ + force / mass_);
                break;
            case ForceMode::VelocityChange:
                setVelocity(velocity_ + force);
                break;
        }
        return;
    }
    const btVector3 f = bt::vec(force);
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            b->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor());
            break;
    }
    b->activate(true);
}

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    if (kinematic_) return;
    btRigidBody* b = liveBody();
    if (!b) {
        addForce(force, mode);
        return;
    }
    const btVector3 f = bt::vec(force);
    // Bullet wants the arm from the centre of mass in world axes: a force of 10 along y applied 2
    // along x gives a torque of 20 about z.
    const btVector3 rel = bt::vec(worldPoint) - b->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            b->applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            b->applyForce(f * mass_, rel);
            break;
        case ForceMode::Impulse:
            b->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            b->applyImpulse(f * mass_, rel);
            break;
    }
    b->activate(true);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    if (kinematic_) return;
    btRigidBody* b = liveBody();
    if (!b) {
        switch (mode) {
            case ForceMode::Force:
            case ForceMode::Acceleration:
                pendingTorque_ += torque;
                break;
            case ForceMode::Impulse:
            case ForceMode::VelocityChange:
                setAngularVelocity(angularVelocity_ + torque);
                break;
        }
        return;
    }
    const btVector3 t = bt::vec(torque);
    switch (mode) {
        case ForceMode::Force:
            b->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Torque is inertia times angular acceleration, and Bullet stores the inverse inertia,
            // so it is inverted back.
            b->applyTorque(b->getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::Impulse:
            b->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor());
            break;
    }
    b->activate(true);
}

Vec3 Rigidbody::pointVelocity(Vec3 worldPoint) const {
    const btRigidBody* b = liveBody();
    // A spin of 2 about y, at a point 3 along x from the centre, adds (0, 0, -6) to the velocity.
    if (!b) return velocity_ + cross(angularVelocity_, worldPoint - worldCenterOfMass());
    return bt::vec(b->getVelocityInLocalPoint(bt::vec(worldPoint) - b->getCenterOfMassPosition()));
}

void Rigidbody::movePosition(Vec3 position) {
    if (!liveBody()) {
        transform().setPosition(position);
        return;
    }
    // Only the target is noted, so position() is unchanged by the call, and a second call before
    // it is used replaces the first.
    movePosition_ = position;
    movePositionPending_ = true;
}

void Rigidbody::moveRotation(Quat rotation) {
    if (!liveBody()) {
        transform().setRotation(rotation);
        return;
    }
    moveRotation_ = rotation;
    moveRotationPending_ = true;
}

Vec3 Rigidbody::position() const {
    if (const btRigidBody* b = liveBody()) {
        const btTransform& w = b->getWorldTransform();
        // The body's origin is its centre of mass, so the turned offset is taken off: origin (0,
        // 5, 0) with centre (0, -1, 0) and no rotation gives (0, 6, 0).
        return bt::vec(w.getOrigin()) - bt::quat(w.getRotation()) * record_->centerOfMass;
    }
    return transform().position();
}

Quat Rigidbody::rotation() const {
    if (const btRigidBody* b = liveBody()) return bt::quat(b->getWorldTransform().getRotation());
    return transform().rotation();
}

bool Rigidbody::isSleeping() const {
    const btRigidBody* b = liveBody();
    // Asking queues the body but does not wake it; a kinematic body or one out of the world is
    // never reported asleep.
    return b && !kinematic_ && !b->isActive();
}

void Rigidbody::wakeUp() {
    if (btRigidBody* b = liveBody()) b->activate(true);
}

}  // namespace engine

namespace engine {

void Rigidbody::publishReadings(Readings& readings) const {
    // Read once, so that speed and velocity come from the same moment; like other reads, it queues
    // a live body.
    const Vec3 v = velocity();
    readings.add("speed", v.length());
    readings.add("velocity", v);
}

}  // namespace engine
