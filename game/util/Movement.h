#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// Moves its object at a constant world velocity, in game time.
class Movement : public engine::Component {
public:
    engine::Vec3 movementVector;  // units per second

    void update() override;
};

}  // namespace game
