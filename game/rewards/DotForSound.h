#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace game {

// A pin on the fortune wheel's rim: the pointer hitting it ticks.
class DotForSound : public engine::Component {
public:
    engine::Handle<engine::Image> pointSprite;  // the pin's own picture when not set

    void awake() override;
    void onCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace game
