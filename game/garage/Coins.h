#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class TextLabel;
}

namespace game {

// Shows the Bucks balance on the label of its own object, read afresh every frame.
class Coins : public engine::Component {
public:
    engine::Handle<engine::TextLabel> text;

    void start() override;
    void update() override;
};

}  // namespace game
