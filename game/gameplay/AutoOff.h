#pragma once

#include "engine/core/Component.h"

namespace game {

// Hides its object a little over three seconds of game time after it is shown; each showing
// counts afresh.
class AutoOff : public engine::Component {
public:
    static constexpr float ShownSeconds = 3;

    float time = 0;  // seconds shown so far

    void update() override;
};

}  // namespace game
