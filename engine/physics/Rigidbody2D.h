#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Physics2D;
struct BodyRecord2D;

enum class RigidbodyType2D {
    Dynamic,    // moved by forces and contacts
    Kinematic,  // follows its transform (its world pose) every step, pushing what it meets
    Static,     // stays where its transform puts it
};

enum class ForceMode2D { Force, Impulse };

// A body of the 2D world (the world's XY plane, rotation about Z). Its colliders are those on
// its object and on children without a Rigidbody2D of their own.
class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void setBodyType(RigidbodyType2D t);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }

    float mass() const { return mass_; }
    void setMass(float kg);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float s);
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool on);

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degPerSecond);

    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    Vec2 position() const;
    float rotation() const;  // degrees
    void movePosition(Vec2 p);
    void moveRotation(float deg);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld2D;
    template <class, class, class>
    friend class ColliderRegistry;

    void applySettings();
    bool live() const;

    Physics2D* physics_ = nullptr;
    BodyRecord2D* record_ = nullptr;
    bool registered_ = false;

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    Vec2 velocity_{};
    float angularVelocity_ = 0;
    Vec2 movePosition_{};
    float moveRotation_ = 0;
    bool movePositionPending_ = false;
    bool moveRotationPending_ = false;
};

}  // namespace engine
