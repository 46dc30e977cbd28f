/*
 * Turns a press of the jump button into one upward impulse on the current car, then hides the
 * button and counts the jump down. A delayed call brings the button back.
 */
#include "game/missions/CarJump.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/TextLabel.h"
#include "game/core/EventForwarder.h"
#include "game/gameplay/CarController.h"
#include "game/gameplay/GamePlay.h"
#include "game/gameplay/Visibility.h"
#include "packages/vehicle/VehicleCar.h"

namespace game {

CarJump* CarJump::Instance = nullptr;

// Also here: an engine torn down without destroy hooks must not leave it dangling.
CarJump::~CarJump() {
    if (Instance == this) Instance = nullptr;
}

void CarJump::awake() {
    Instance = this;
}

void CarJump::onDestroy() {
    // A newer object's awake() may already have taken over Instance; then it must stay.
    if (Instance == this) Instance = nullptr;
}

// Limits belong to the lower step: 100 gives 7000, 101 gives 9000, 201 gives 13000.
float CarJump::ForceForSpeed(float speed) {
    if (speed <= 100) return 7000;
    if (speed <= 200) return 9000;
    return 13000;
}

void CarJump::Jump() {
    CarController* car = GamePlay::instance ? GamePlay::instance->currentCar.get() : nullptr;
    // Nothing to throw on foot.
    if (!car || !car->vehCar) return;
    carRigidbody = car->carRb;
    jumpForce = ForceForSpeed(car->vehCar->speed());
    if (!car->vehCar->isGrounded()) return;

    JumpPressed = true;
    show(jumpButton, false);
    if (carRigidbody) carRigidbody->addForce({0, jumpForce, 0}, engine::ForceMode::Impulse);
    --remainingJump;
    UpdateCounterText();
    invokeAfter("JumpButtonOn", ButtonBackSeconds, [this] { JumpButtonOn(); });
    EventForwarder::Send_Event("gameplay_stunt_btn");
}

void CarJump::UpdateCounterText() {
    // From the default of 3, the first jump shows "2" and the third shows "AD".
    if (counterText)
        counterText->setText(remainingJump <= 0 ? std::string("AD")
                                                : std::to_string(remainingJump));
}

void CarJump::JumpButtonOn() {
    JumpPressed = false;
    show(jumpButton, true);
}

}  // namespace game
