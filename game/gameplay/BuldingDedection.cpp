/*
 * Keeps one flag from trigger contacts, which CarController::CanExit() reads to pick a side.
 */
#include "game/gameplay/BuldingDedection.h"

namespace game {

void BuldingDedection::onTriggerEnter(engine::Collider&) {
    canPlayerSpawn = false;
}

void BuldingDedection::onTriggerExit(engine::Collider&) {
    canPlayerSpawn = true;
}

}  // namespace game
