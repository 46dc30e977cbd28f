#pragma once

#include "engine/core/Component.h"

namespace game {

// A trigger volume beside a drivable car: the character may be put there when the player
// leaves the car, unless something stands in it.
class BuldingDedection : public engine::Component {
public:
    bool canPlayerSpawn = true;

    // Deliberately no body count: the first body to leave frees the side.
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

}  // namespace game
