/*
 * Places the scene's single ramp at the driven car, leaves it standing for RampSeconds, then hides
 * it and brings the button back. SpawnRamp guards the entry and RampDelay runs the whole cycle,
 * with AllowRampButton and StuntActivated both set while it waits.
 */
#include "game/missions/StuntActivator.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/TextLabel.h"
#include "game/core/EventForwarder.h"
#include "game/gameplay/CarController.h"
#include "game/gameplay/GamePlay.h"
#include "game/gameplay/Visibility.h"

namespace game {

StuntActivator* StuntActivator::Instance = nullptr;

// Also here: an engine torn down without destroy hooks must not leave it dangling.
StuntActivator::~StuntActivator() {
    if (Instance == this) Instance = nullptr;
}

void StuntActivator::awake() {
    // A later instance leaves the first one in place.
    if (!Instance) Instance = this;
}

void StuntActivator::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void StuntActivator::SpawnRamp() {
    // True here means a ramp cycle is already under way, so a further press is ignored until
    // RampDelay clears the flag.
    if (AllowRampButton) return;
    AllowRampButton = true;
    startRoutine(RampDelay());
}

engine::Routine StuntActivator::RampDelay() {
    CarController* car = GamePlay::instance ? GamePlay::instance->currentCar.get() : nullptr;
    if (car && InstantiatedRamp) {
        engine::GameObject& ramp = *InstantiatedRamp;
        ramp.setParent(&car->gameObject());
        const engine::Transform& mount = car->stunt ? car->stunt->transform() : car->transform();
        ramp.transform().setPositionAndRotation(mount.position(), mount.rotation());
        ramp.setActive(true);
    }
    // Counts down even when no car or ramp was found: from 3, the third press gives 0 and the
    // label AD, the fourth -1.
    --remainingRamp;
    UpdateCounterText();
    // The ramp stays where it was put while the car drives on.
    if (InstantiatedRamp) InstantiatedRamp->setParent(nullptr);
    show(RampButton, false);
    StuntActivated = true;

    co_await engine::seconds(RampSeconds);

    AllowRampButton = false;
    show(RampButton, true);
    show(InstantiatedRamp, false);
    StuntActivated = false;
    EventForwarder::Send_Event("gameplay_stunt_btn");
}

void StuntActivator::UpdateCounterText() {
    if (RampCounterText)
        RampCounterText->setText(remainingRamp <= 0 ? std::string("AD")
                                                    : std::to_string(remainingRamp));
}

}  // namespace game
