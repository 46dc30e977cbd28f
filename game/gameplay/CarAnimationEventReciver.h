#pragma once

#include "engine/core/Component.h"

namespace game {

// Receives the event at the end of a car's stunt animation and hands the car back to the
// player: free to move, upright, at full speed of time, and the chase camera following again.
class CarAnimationEventReciver : public engine::Component {
public:
    // The event's name on the car's animator.
    static constexpr const char* EventName = "ResetTimescele";
    static constexpr float CameraDelay = 1;

    void ResetTimescele();
    void DelayCamera();
};

}  // namespace game
