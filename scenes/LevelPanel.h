#pragma once

#include <functional>

#include "engine/ui/UiBuilder.h"

namespace game {
class LevelBtn;
class LvlSelction;
}  // namespace game

namespace scenes {

// The level grid under `parent`: its buttons are built one per frame each time it is shown,
// playable up to the stored level; a press stores the level and then calls `then`.
game::LvlSelction& buildLevelPanel(engine::UiParent parent,
                                   std::function<void(game::LevelBtn&)> then = {});

}  // namespace scenes
