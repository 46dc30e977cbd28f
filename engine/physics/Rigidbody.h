#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btRigidBody;

namespace engine {

class Physics3D;
struct BodyRecord3D;

// How addForce and addTorque read their argument.
enum class ForceMode {
    Force,           // newtons (or newton-metres), spread over the next step
    Acceleration,    // like Force, whatever the mass
    Impulse,         // an instant change of momentum: velocity += impulse / mass
    VelocityChange,  // an instant change of velocity, whatever the mass
};

// Axes along which, or about which, a body may not move; world axes.
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = ((1u << 1) | (1u << 2) | (1u << 3)) | ((1u << 4) | (1u << 5) | (1u << 6)),
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) |
                                             static_cast<std::uint32_t>(b));
}
constexpr bool hasAny(RigidbodyConstraints set, RigidbodyConstraints bits) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(bits)) != 0;
}

// A body moved by the 3D physics world. Its colliders are those on its object and on children
// that have no Rigidbody of their own. A script that sets the object's transform teleports the
// body; a kinematic body follows its transform every step.
class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float kg);
    // Linear drag: the velocity falls by the factor exp(-drag * seconds) when nothing pushes.
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool on);
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints c);

    // A kinematic body moves only with its transform or movePosition; its velocity is what its
    // last movePosition swept, or what a script set to report (it moves nothing).
    Vec3 velocity() const;
    // speed (m/s) and velocity.
    void publishReadings(Readings& readings) const override;
    void setVelocity(Vec3 v);
    // Radians per second about world axes.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);

    // Centre of mass relative to the object's position, in its rotated frame (metres). Worked out
    // from the colliders unless set.
    Vec3 centerOfMass() const;
    void setCenterOfMass(Vec3 local);
    void resetCenterOfMass();
    Vec3 worldCenterOfMass() const;

    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // Velocity of a world point carried by the body.
    Vec3 pointVelocity(Vec3 worldPoint) const;

    // The body's pose; a kinematic body moves there during the next step, pushing what it meets,
    // a dynamic one is put there.
    void movePosition(Vec3 position);
    void moveRotation(Quat rotation);
    Vec3 position() const;
    Quat rotation() const;

    bool isSleeping() const;
    void wakeUp();

    // For packages that attach Bullet parts (the raycast vehicle); none while out of the world.
    btRigidBody* bulletBody() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld3D;
    template <class, class, class>
    friend class ColliderRegistry;
    friend class Physics3D;

    // The Bullet body, brought up to date with pending scene changes; none while out of the world.
    btRigidBody* liveBody() const;
    void applyMotionSettings();

    Physics3D* physics_ = nullptr;
    BodyRecord3D* record_ = nullptr;
    // The Bullet body kept while this one is out of the world, for when it comes back.
    BodyRecord3D* parkedRecord_ = nullptr;
    bool registered_ = false;

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    // Held here while the body is out of the world, handed to it when it enters; the reported
    // velocity of a kinematic body.
    Vec3 velocity_{};
    Vec3 angularVelocity_{};
    Vec3 pendingForce_{};
    Vec3 pendingTorque_{};
    Vec3 centerOfMass_{};
    bool centerOfMassSet_ = false;
    Vec3 movePosition_{};
    Quat moveRotation_{};
    bool movePositionPending_ = false;
    bool moveRotationPending_ = false;
};

}  // namespace engine
