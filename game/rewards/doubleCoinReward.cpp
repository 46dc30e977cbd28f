/*
 * Hides the listed objects on enable and shows them on disable, skipping handles that are empty.
 */
#include "game/rewards/doubleCoinReward.h"

#include "engine/core/GameObject.h"

namespace game {

void doubleCoinReward::onEnable() {
    showAll(false);
}

void doubleCoinReward::onDisable() {
    showAll(true);
}

void doubleCoinReward::showAll(bool on) {
    for (const auto& o : allObjects)
        if (o) o->setActive(on);
}

}  // namespace game
