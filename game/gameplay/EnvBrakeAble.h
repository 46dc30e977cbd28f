#pragma once

#include "engine/core/Component.h"

namespace game {

// A breakable prop of the city (a fence, a bin, a cone): a car that knocks it over makes it
// disappear a moment later.
class EnvBrakeAble : public engine::Component {
public:
    static constexpr float VanishAfterSeconds = 3;

    // Every hit by a car schedules its own call.
    void onCollisionEnter(const engine::Collision& collision) override;
    void ReSetPos();
};

}  // namespace game
