#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// A spinning Bucks pick-up. The player's body may touch it with several colliders in one
// step (a car's body and wheels), yet it pays once.
class CoinModel : public engine::Component {
public:
    // Degrees per frame, not per second, about the coin's own axes.
    float xAngle = 0;
    float yAngle = 1;
    float zAngle = 0;
    int coinAmount = 0;
    // Bit n set: bodies on layer n collect the coin; the scene sets the player's layers.
    std::uint32_t collectorLayers = (1u << 13) | (1u << 29);

    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

    bool collected() const { return collected_; }

private:
    bool collected_ = false;
};

}  // namespace game
