#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Physics3D;
class Rigidbody;
struct RaycastHit;
}  // namespace engine

namespace character {

// The walking character: a kinematic capsule on the ground that steps over kerbs and is blocked
// by walls. It moves and turns under its on-screen stick or the keyboard while its object is
// shown; its Rigidbody's velocity reports its walking speed and its animator's "Speed"
// parameter follows it.
//
// The object's origin is at the feet. Moves are relative to the active camera's heading (world
// axes without a camera); W/A/S/D or the arrows add to the stick and "left shift" runs. The
// Rigidbody and CapsuleCollider are added at creation when the object has none.
class Walker : public engine::Component {
public:
    float walkSpeed = 2.0f;
    float runSpeed = 5.5f;
    float turnSpeed = 540;  // degrees per second
    float stepHeight = 0.35f;
    float radius = 0.35f;
    float height = 1.8f;

    // The stick's value (-1..1 each) from the on-screen controls; the keyboard adds to it.
    void setStick(engine::Vec2 v) { stick_ = v; }
    engine::Vec2 stick() const { return stick_; }
    bool running = false;

    // World velocity of the last step.
    engine::Vec3 velocity() const { return velocity_; }
    // Standing on something at the end of the last step.
    bool grounded() const { return grounded_; }

    void awake() override;
    void onEnable() override;
    void fixedUpdate() override;
    void onDisable() override;

private:
    engine::Vec2 input() const;
    // Unit forward and right on the ground for the player's "up" and "right".
    void heading(engine::Vec3& forward, engine::Vec3& right) const;
    void turnToward(engine::Vec3 direction, float dt);
    // The part of a horizontal move that walls let through.
    engine::Vec3 clearMove(engine::Vec3 from, engine::Vec3 move);
    bool bodyFitsAt(engine::Vec3 feet);
    // The feet's height after this step: on the ground, or falling.
    float settle(engine::Vec3 feet, float dt);
    bool cast(engine::Vec3 origin, engine::Vec3 direction, float maxDistance,
              engine::RaycastHit& hit);
    bool isOwn(const engine::GameObject& object) const;
    void report(engine::Vec3 v);

    engine::Vec2 stick_{};
    engine::Vec3 velocity_{};
    float verticalSpeed_ = 0;
    bool grounded_ = false;
    engine::Physics3D* physics_ = nullptr;
    engine::Handle<engine::Rigidbody> body_;
    engine::Handle<engine::Animator> animator_;
    // Scratch for the overlap tests: what the body touched where it stood, and where it goes.
    std::vector<engine::Collider*> atStart_;
    std::vector<engine::Collider*> overlaps_;
};

}  // namespace character
