#pragma once

#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// One character of the showroom; its index in the list is the character's index everywhere.
struct PlayerProp {
    bool defaultUnlock = false;
    int PlayerPrice = 0;  // coins
    engine::Handle<engine::GameObject> Player;  // the showroom model
    float topSpeed = 0;  // 100 fills the bar
    float power = 0;     // 0..1
    float jump = 0;      // 0..1
    float speed = 0;     // 0..1
};

}  // namespace game
