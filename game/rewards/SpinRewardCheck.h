#pragma once

#include "engine/core/Component.h"

namespace game {

// The wheel's pointer: reports each part that enters its trigger volume to the wheel.
class SpinRewardCheck : public engine::Component {
public:
    void onTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
