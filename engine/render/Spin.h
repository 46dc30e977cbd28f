#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A looping turn about a local axis, as an animation clip would play it: coins on the street,
// a rotating sign. Runs on game time, so it stops with the game.
class Spin : public Component {
public:
    Spin() = default;
    Spin(Vec3 axis, float degreesPerSecond) : axis(axis), degreesPerSecond(degreesPerSecond) {}

    Vec3 axis{0, 1, 0};
    float degreesPerSecond = 90;

    void update() override;
};

}  // namespace engine
