#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class TextLabel;
}  // namespace engine

namespace vehicle {
class ChaseCamera;
}

namespace game {

// The spring-jump button: a fixed upward throw with a widened view and a cool-down; after every
// maxJumpsBeforeAd jumps the next press shows an interstitial instead and refills the count.
class SpringJumper : public engine::Component {
public:
    engine::Handle<engine::Button> springJumpButton;
    engine::Handle<engine::TextLabel> jumpCounterText;
    int maxJumpsBeforeAd = 5;
    float jumpForce = 500;
    std::shared_ptr<const engine::AudioClip> jumpSound;
    float cooldownDuration = 3;
    float activeFOV = 90;
    engine::Handle<vehicle::ChaseCamera> PlayerCam;
    engine::Handle<engine::AudioSource> audioSource;
    int jumpCount = 0;
    engine::RoutineHandle cooldownSequence;
    float originalFOV = 55;

    static constexpr float ShowButtonDelay = 0.5f;

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

    void SpringJumpOnCar();
    void PerformJump();
    engine::Routine ReEnableButtonAfterDelay(float delay);
    void HandleAdDisplay();
    void DisplayAd();
    void ResetJumpCount();
    void UpdateJumpCounterUI();
    void CallItAfterEnable();

private:
    bool subscribed_ = false;
};

}  // namespace game
