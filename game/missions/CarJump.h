#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Rigidbody;
class TextLabel;
}  // namespace engine

namespace game {

// The jump button of the driving screen: throws the grounded car upwards, harder the faster it
// goes; the button comes back 5 s later. A press in the air changes nothing but the force.
class CarJump : public engine::Component {
public:
    // The last one created; cleared when it goes.
    static CarJump* Instance;

    static constexpr float ButtonBackSeconds = 5;

    bool JumpPressed = false;
    engine::Handle<engine::GameObject> jumpButton;
    float jumpForce = 500;
    engine::Handle<engine::TextLabel> counterText;
    int remainingJump = 3;
    engine::Handle<engine::Rigidbody> carRigidbody;

    ~CarJump() override;

    void awake() override;
    void onDestroy() override;

    void Jump();
    void UpdateCounterText();
    void JumpButtonOn();

    // The impulse for a speed reading in km/h.
    static float ForceForSpeed(float speed);
};

}  // namespace game
