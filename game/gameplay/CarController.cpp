#include "game/gameplay/CarController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/BuldingDedection.h"
#include "game/gameplay/DummyCar.h"
#include "game/gameplay/GamePlay.h"

namespace game {

bool CarController::CanExit() {
    // These three lines are always written: a refused exit is worth seeing in any log.
    engine::Log& log = engine().log();
    if (leftGate && leftGate->canPlayerSpawn) {
        log.info("player exit At left");
        playerPos = &leftGate->gameObject();
        return true;
    }
    if (rightGate && rightGate->canPlayerSpawn) {
        log.info("Player Exit At right");
        playerPos = &rightGate->gameObject();
        return true;
    }
    log.info("Both Collider Collider Hitting PLayer cannt exit left");
    playerPos = nullptr;
    return false;
}

void CarController::onTriggerEnter(engine::Collider& other) {
    // One trigger volume at a time: entries are ignored until the car leaves one.
    if (!canCarTrigger) return;
    if (DummyCar* parked = other.gameObject().getComponent<DummyCar>(); parked && canSwitchCar) {
        if (GamePlay* gp = GamePlay::instance) {
            gp->ActiveCardriveBtn(parked, true);
            gp->UpdateBtnUI(false, false, true);
            if (gp->currentCar) gp->currentCar->iscarOnStunt = true;
        }
    }
    canCarTrigger = false;
}

void CarController::onTriggerStay(engine::Collider& other) {
    if (other.gameObject().getComponent<DummyCar>()) iscarOnStunt = true;
}

void CarController::onTriggerExit(engine::Collider& other) {
    if (other.gameObject().getComponent<DummyCar>()) {
        if (GamePlay* gp = GamePlay::instance) {
            gp->triggerDummyCar = nullptr;
            gp->UpdateBtnUI(true, false, false);
            if (gp->currentCar) gp->currentCar->iscarOnStunt = false;
        }
    }
    canCarTrigger = true;
}

}  // namespace game
