#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace character {

// The walking character: a kinematic capsule on the ground that steps over kerbs and is blocked
// by walls. It moves and turns under its on-screen stick or the keyboard while its object is
// shown; its Rigidbody's velocity reports its walking speed and its animator's "Speed"
// parameter follows it.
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

    void fixedUpdate() override;
    void onDisable() override;

private:
    engine::Vec2 stick_{};
    engine::Vec3 velocity_{};
};

}  // namespace character
