#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// One character of the showroom; its index in the list is the character's index everywhere.
struct PlayerProp {
    bool defaultUnlock = false;
    std::string name;  // shown over the stats
    int PlayerPrice = 0;  // coins
    engine::Handle<engine::GameObject> Player;  // the showroom model
    float topSpeed = 0;  // 100 fills the bar
    float power = 0;     // 0..1
    float jump = 0;      // 0..1
    float speed = 0;     // 0..1
};

}  // namespace game
