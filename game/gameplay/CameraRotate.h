#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// Orbits a showroom camera round its target on its own, or by the player's horizontal drag.
// It stands still while the garage character screen's ad panel is open.
class CameraRotate : public engine::Component {
public:
    engine::Handle<engine::GameObject> target;
    float autoRotateSpeed = 20;  // degrees per second
    float dragSpeed = 0.5f;      // degrees per pixel of horizontal pointer movement
    bool isDragging = false;
    float horizontalInput = 0;  // pixels the pointer moved across in the last frame

    void update() override;

    void ManualRotate(float horizontalInput);
    void AutoRotate();

private:
    void turn(float degrees);

    engine::Vec2 lastPointer_{};
};

}  // namespace game
