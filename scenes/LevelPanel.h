#pragma once

#include <functional>

#include "engine/ui/UiBuilder.h"

namespace engine {
class Scene;
}

namespace game {
class LevelBtn;
class LvlSelction;
}  // namespace game

namespace scenes {

// The level grid under `parent`: its buttons are built one per frame each time it is shown,
// playable up to the stored level; a press stores the level and then calls `then`.
game::LvlSelction& buildLevelPanel(engine::UiParent parent,
                                   std::function<void(game::LevelBtn&)> then = {});

// A screen of its own for the level grid, with a way back to the main menu.
void buildLevelSelectionScene(engine::Scene& scene);

}  // namespace scenes
