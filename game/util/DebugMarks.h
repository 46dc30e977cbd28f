#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// What a debug build shows of the free roam through the rich-text logger: the stored progress
// in the log as play starts, a ring round each mission start point and an arrow of the driven
// car's velocity (where it will be in half a second) drawn in the world.
class DebugMarks : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> rings;
    float ringRadius = 4;

    void start() override;
    void update() override;
};

}  // namespace game
