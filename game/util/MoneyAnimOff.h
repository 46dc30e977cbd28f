#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// The money picture that pops out as a pop-up closes on a payment: it grows to one and a half
// times its size, flashing, and disappears, while the pop-up that carries this script hides.
class MoneyAnimOff : public engine::Component {
public:
    static constexpr float PopScale = 1.5f;
    static constexpr float PopSeconds = 0.5f;

    engine::Handle<engine::GameObject> MoneyPng;

    void AnimOff();
};

}  // namespace game
