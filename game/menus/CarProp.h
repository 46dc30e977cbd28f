#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// One car of the showroom; its index in the list is the car's index everywhere.
struct CarProp {
    bool defaultUnlock = false;
    std::string name;  // shown over the stats
    int PlayerPrice = 0;  // coins
    engine::Handle<engine::GameObject> Player;  // the showroom model
    float topSpeed = 0;  // km/h; 50..350 spans the bar
    float power = 0;     // 0..1
    float brake = 0;     // 0..1
    float drift = 0;     // 0..1
};

}  // namespace game
