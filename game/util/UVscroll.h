#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Shape;
}

namespace game {

// Scrolls the main texture of one of its object's materials with game time (water, belts).
class UVscroll : public engine::Component {
public:
    int materialId = 0;
    float scrollSpeedX = 0.5f;
    float scrollSpeedY = 0.5f;
    engine::Handle<engine::Shape> rend;

    void start() override;
    void update() override;
    void publishReadings(engine::Readings& readings) const override;

    // Game seconds times speed, kept within one texture repeat: the offset after an hour of play
    // would otherwise lose the precision a smooth scroll needs.
    static float offsetAt(double seconds, float speed);
};

}  // namespace game
