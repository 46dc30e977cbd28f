/*
 * Throws the driven car upward on a button press, widens the chase camera's view for the
 * cool-down, and refills spent jumps on the press that asks for an interstitial. The button
 * appears a moment after the component is enabled, if a car is being driven by then.
 * SpringJumpOnCar picks the jump or the ad path by jumpCount; a jump starts the cool-down routine,
 * and cooldownSequence marks that its button lock and camera value are still to be undone.
 */
#include "game/missions/SpringJumper.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/core/AdManager.h"
#include "game/gameplay/CarController.h"
#include "game/gameplay/GamePlay.h"
#include "packages/vehicle/ChaseCamera.h"

namespace game {

namespace {

CarController* drivenCar() {
    return GamePlay::instance ? GamePlay::instance->currentCar.get() : nullptr;
}

}  // namespace

void SpringJumper::awake() {
    audioSource = &gameObject().addComponent<engine::AudioSource>();
    if (PlayerCam) originalFOV = PlayerCam->minFov;
}

void SpringJumper::start() {
    jumpCount = maxJumpsBeforeAd;
    UpdateJumpCounterUI();
    // The flag keeps a repeated start from adding a second listener, which would spend two jumps
    // per press.
    if (springJumpButton && !subscribed_) {
        subscribed_ = true;
        const engine::Handle<SpringJumper> self(this);
        springJumpButton->onClick.add([self] {
            if (self) self->SpringJumpOnCar();
        });
    }
}

void SpringJumper::onEnable() {
    invokeAfter("CallItAfterEnable", ShowButtonDelay, [this] { CallItAfterEnable(); });
}

void SpringJumper::onDisable() {
    // Hiding ends the cool-down sequence: give back what it would have given back.
    if (cooldownSequence) {
        cooldownSequence = {};
        if (springJumpButton) springJumpButton->setInteractable(true);
        if (PlayerCam) PlayerCam->minFov = originalFOV;
    }
    if (springJumpButton) springJumpButton->gameObject().setActive(false);
}

void SpringJumper::CallItAfterEnable() {
    if (drivenCar() && springJumpButton) springJumpButton->gameObject().setActive(true);
}

void SpringJumper::SpringJumpOnCar() {
    if (!drivenCar()) return;
    // With a maximum of 5, five presses take the count from 5 to 0 and the label to AD; the sixth
    // refills it without a jump.
    if (jumpCount <= 0) {
        HandleAdDisplay();
        return;
    }
    PerformJump();
    if (PlayerCam) PlayerCam->minFov = activeFOV;
    --jumpCount;
    UpdateJumpCounterUI();
    // An earlier cool-down left running would unlock the button and narrow the view too soon for
    // this jump.
    if (cooldownSequence) stopRoutine(cooldownSequence);
    cooldownSequence = startRoutine(ReEnableButtonAfterDelay(cooldownDuration));
}

void SpringJumper::PerformJump() {
    CarController* car = drivenCar();
    if (!car || !car->carRb) return;
    car->carRb->addForce({0, jumpForce, 0}, engine::ForceMode::Impulse);
    if (audioSource && jumpSound) audioSource->playOneShot(jumpSound);
}

engine::Routine SpringJumper::ReEnableButtonAfterDelay(float delay) {
    if (springJumpButton) springJumpButton->setInteractable(false);
    co_await engine::seconds(delay);
    if (springJumpButton) springJumpButton->setInteractable(true);
    if (PlayerCam) PlayerCam->minFov = originalFOV;
    // The empty handle tells onDisable that nothing is left to restore.
    cooldownSequence = {};
}

void SpringJumper::HandleAdDisplay() {
    if (springJumpButton) springJumpButton->setInteractable(false);
    DisplayAd();
}

void SpringJumper::DisplayAd() {
    if (AdManager::instance) AdManager::instance->ShowInter();
    ResetJumpCount();
}

void SpringJumper::ResetJumpCount() {
    jumpCount = maxJumpsBeforeAd;
    UpdateJumpCounterUI();
    if (springJumpButton) springJumpButton->setInteractable(true);
}

void SpringJumper::UpdateJumpCounterUI() {
    if (jumpCounterText)
        jumpCounterText->setText(jumpCount <= 0 ? std::string("AD") : std::to_string(jumpCount));
}

}  // namespace game
