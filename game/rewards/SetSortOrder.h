#pragma once

#include "engine/core/Component.h"

namespace game {

// Gives the canvas on its object a drawing order, so a pop-up layer draws over the screen
// whatever order the scene was built in. Set as soon as the object wakes, so the order holds
// from the first frame drawn.
class SetSortOrder : public engine::Component {
public:
    int layerID = 8;

    void awake() override { apply(); }
    void start() override { apply(); }

private:
    void apply();
};

}  // namespace game
