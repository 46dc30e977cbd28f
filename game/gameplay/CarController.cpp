/*
 * Turns the drivable car's contacts into gameplay: collisions cost health, while trigger volumes
 * report stunts, coins, water and parked cars, mostly through GamePlay::instance. The flags hold
 * the state between events: canDamageCar is closed by a hit and reopened by a delayed call,
 * canCarTrigger is closed by an entry and reopened by an exit. CanExit() leaves its chosen side in
 * playerPos, which GamePlay reads right after asking.
 */
#include "game/gameplay/CarController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Readings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/core/SoundManager.h"
#include "game/gameplay/BuldingDedection.h"
#include "game/gameplay/DummyCar.h"
#include "game/gameplay/GamePlay.h"
#include "game/missions/TriggerEvnetSender.h"
#include "packages/vehicle/ChaseCamera.h"

namespace game {

// Tries the left gate, then the right, and stores the free one's object in playerPos; a missing
// gate counts as blocked. A refusal clears playerPos, so a side found by an earlier call is not
// used again.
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

void CarController::SetCameraSetting(vehicle::ChaseCamera& camera) {
    camera.distance = carDistance;
    camera.height = carHeight;
}

void CarController::DelayDamage() { canDamageCar = true; }

// The boost effect starts hidden on each activation, whatever state it was left in.
void CarController::onEnable() {
    if (boostParticals) boostParticals->setActive(false);
}

void CarController::start() { startRoutine(settleBrakeLight()); }

engine::Routine CarController::settleBrakeLight() {
    co_await engine::seconds(0.5);
    if (GamePlay* gp = GamePlay::instance) gp->SetMatEmisssion(false);
}

// The damage guard closes only after all the checks have passed, so a harmless bump does not use
// up the two seconds.
void CarController::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject) return;
    const auto* sender = collision.gameObject->getComponent<TriggerEvnetSender>();
    if (!sender || sender->triggerType != TriggerType::DamageCar || !canDamageCar) return;
    GamePlay* gp = GamePlay::instance;
    if (!gp) return;
    // At most one hit's worth every 2 s, however many damaging bodies the car touches.
    canDamageCar = false;
    carHealth -= gp->hitDamageAmount;
    invokeAfter("DelayDamage", DamageGuardSeconds, [this] { DelayDamage(); });
}

void CarController::onTriggerEnter(engine::Collider& other) {
    // One trigger volume at a time: entries are ignored until the car leaves one.
    if (!canCarTrigger) return;
    GamePlay* gp = GamePlay::instance;
    if (DummyCar* parked = other.gameObject().getComponent<DummyCar>(); parked && canSwitchCar) {
        if (gp) {
            // Passing true makes this the car to switch to, not the one to board on foot.
            gp->ActiveCardriveBtn(parked, true);
            gp->UpdateBtnUI(false, false, true);
            if (gp->currentCar) gp->currentCar->iscarOnStunt = true;
        }
    }
    if (TriggerEvnetSender* sender = other.gameObject().getComponent<TriggerEvnetSender>()) {
        switch (sender->triggerType) {
            case TriggerType::StuntCamera:
                sender->StuntCameraSet();
                // The landing counts as a stunt even when the car was too slow for the camera.
                canStuntCount = true;
                break;
            case TriggerType::LoseGame:
                if (gp) gp->WaterHit();
                break;
            case TriggerType::Coin:
                sender->gameObject().setActive(false);
                sender->Active_Coin_AfterDelay();
                if (gp) gp->CollectCoin();
                if (SoundManager::instance)
                    SoundManager::instance->Sound_Play_Once(SoundName::Coins_Collect);
                break;
            case TriggerType::SpiralStunt:
            // DamageCar is dealt with in onCollisionEnter(), so entering such a volume costs no
            // health.
            case TriggerType::DamageCar:
                break;
        }
    }
    canCarTrigger = false;
}

// Runs even when the entry was ignored by the canCarTrigger guard, so touching a parked car still
// raises the flag.
void CarController::onTriggerStay(engine::Collider& other) {
    if (other.gameObject().getComponent<DummyCar>()) iscarOnStunt = true;
}

// Leaving a parked car withdraws the switch offer: the touched car is forgotten and the exit
// button comes back. An exit from any volume reopens onTriggerEnter().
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

namespace game {

void CarController::publishReadings(engine::Readings& readings) const {
    readings.add("health", carHealth);
}

}  // namespace game
