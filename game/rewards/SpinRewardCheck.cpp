/*
 * Hands the part number of whatever touches the pointer to the current wheel; colliders without a
 * part, or a missing wheel, are ignored.
 */
#include "game/rewards/SpinRewardCheck.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/rewards/SpinWheel.h"
#include "game/rewards/SpinWheelParts.h"

namespace game {

void SpinRewardCheck::onTriggerEnter2D(engine::Collider2D& other) {
    const SpinWheelParts* part = other.gameObject().getComponent<SpinWheelParts>();
    if (part && SpinWheel::instance) SpinWheel::instance->UpdateCurrentReward(part->partId);
}

}  // namespace game
