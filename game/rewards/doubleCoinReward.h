#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// Clears the screen behind a pop-up: the objects listed are hidden for as long as the pop-up is
// shown and all shown again when it goes, whatever state they were in before.
class doubleCoinReward : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> allObjects;

    void onEnable() override;
    void onDisable() override;

private:
    void showAll(bool on);
};

}  // namespace game
