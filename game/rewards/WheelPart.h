#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class TextLabel;
}

namespace game {

// A part of the fortune wheel: its place among its siblings is its prize's index. The pointer
// entering its trigger makes it the part under the pointer.
class WheelPart : public engine::Component {
public:
    engine::Handle<engine::TextLabel> valueText;
    int myIndex = 0;

    void start() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;

    // Its position among its parent's children.
    int siblingIndex() const;
};

}  // namespace game
