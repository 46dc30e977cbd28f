/*
 * Passes settings, velocities, forces and moves on to a Box2D body when one exists, and otherwise
 * keeps them in fields or writes them to the transform. Methods that touch the body first ask
 * live(), which may have the world build or rebuild it, so elsewhere record_ is dereferenced only
 * after live() has returned true. Moves on a live body are just noted here as pending targets.
 * Angles are degrees at this interface and radians in the Box2D calls.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

namespace {

// Keeps mass_ above zero, because addForce divides by it.
constexpr float LightestMass = 1e-4f;

// Direction of the object's rotated x axis seen in the XY plane, within -180..180; an axis turned
// to (0, 1) gives atan2(1, 0), so 90.
float headingDeg(const Transform& t) {
    const Vec3 r = t.rotation() * Vec3::right();
    return std::atan2(r.y, r.x) * Rad2Deg;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    if (physics_ && registered_) physics_->world().removeRigidbody(*this);
}

void Rigidbody2D::awake() {
    physics_ = &Physics2D::of(engine());
}

void Rigidbody2D::onEnable() {
    if (physics_) physics_->world().addRigidbody(*this);
}

void Rigidbody2D::onDisable() {
    if (physics_ && registered_) physics_->world().removeRigidbody(*this);
}

// Not a plain getter: a missing record, or one marked needsRebuild, triggers prepare(), so record_
// has to be read again afterwards.
bool Rigidbody2D::live() const {
    if (!physics_ || !registered_) return false;
    if (!record_ || record_->needsRebuild) physics_->prepare();
    return record_ && record_->body;
}

void Rigidbody2D::applySettings() {
    if (live()) physics_->world().applySettings(*record_);
}

void Rigidbody2D::setBodyType(RigidbodyType2D t) {
    if (type_ == t) return;
    type_ = t;
    applySettings();
}

void Rigidbody2D::setMass(float kg) {
    // std::max would return a NaN first argument unchanged, so it has to be stopped here.
    if (std::isnan(kg)) return;
    mass_ = std::max(kg, LightestMass);
    applySettings();
}

void Rigidbody2D::setGravityScale(float s) {
    gravityScale_ = s;
    applySettings();
}

void Rigidbody2D::setDrag(float d) {
    // With 0 as the first argument, NaN as well as a negative drag ends up as 0.
    drag_ = std::max(0.0f, d);
    applySettings();
}

void Rigidbody2D::setAngularDrag(float d) {
    angularDrag_ = std::max(0.0f, d);
    applySettings();
}

void Rigidbody2D::setFreezeRotation(bool on) {
    freezeRotation_ = on;
    applySettings();
}

Vec2 Rigidbody2D::velocity() const {
    if (!live()) return velocity_;
    const b2Vec2 v = record_->body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
    if (!live()) {
        velocity_ = v;
        return;
    }
    if (type_ != RigidbodyType2D::Dynamic) return;  // the others follow their transforms
    record_->body->SetLinearVelocity(b2Vec2(v.x, v.y));
    // Box2D itself wakes a body only for a non-zero velocity; this wakes it for zero too.
    record_->body->SetAwake(true);
}

float Rigidbody2D::angularVelocity() const {
    if (!live()) return angularVelocity_;
    return record_->body->GetAngularVelocity() * Rad2Deg;
}

void Rigidbody2D::setAngularVelocity(float degPerSecond) {
    if (!live()) {
        angularVelocity_ = degPerSecond;
        return;
    }
    if (type_ != RigidbodyType2D::Dynamic) return;
    record_->body->SetAngularVelocity(degPerSecond * Deg2Rad);
    record_->body->SetAwake(true);
}

void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
    if (type_ != RigidbodyType2D::Dynamic) return;
    // The impulse is divided by mass here: (6, 0) on a mass of 2 adds (3, 0) to velocity_.
    if (!live()) {
        // Out of the world only an impulse has a lasting effect.
        if (mode == ForceMode2D::Impulse) velocity_ = velocity_ + force * (1.0f / mass_);
        return;
    }
    const b2Vec2 f(force.x, force.y);
    if (mode == ForceMode2D::Force)
        record_->body->ApplyForceToCenter(f, true);
    else
        record_->body->ApplyLinearImpulseToCenter(f, true);
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
    if (type_ != RigidbodyType2D::Dynamic || !live()) return;
    if (mode == ForceMode2D::Force)
        record_->body->ApplyTorque(torque, true);
    else
        record_->body->ApplyAngularImpulse(torque, true);
}

Vec2 Rigidbody2D::position() const {
    if (!live()) {
        const Vec3 p = transform().position();
        return {p.x, p.y};
    }
    const b2Vec2 p = record_->body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    if (!live()) return headingDeg(transform());
    // Box2D does not wrap this angle: after one and a half turns it reads 540, which headingDeg
    // never returns.
    return record_->body->GetAngle() * Rad2Deg;
}

void Rigidbody2D::movePosition(Vec2 p) {
    if (!live()) {
        // A 2D position has no z, so the transform keeps its own.
        transform().setPosition({p.x, p.y, transform().position().z});
        return;
    }
    // Until the target is taken up, a later call replaces it.
    movePosition_ = p;
    movePositionPending_ = true;
}

void Rigidbody2D::moveRotation(float deg) {
    if (!live()) {
        transform().setRotation(Quat::angleAxis(deg, Vec3::forward()));
        return;
    }
    moveRotation_ = deg;
    moveRotationPending_ = true;
}

}  // namespace engine
