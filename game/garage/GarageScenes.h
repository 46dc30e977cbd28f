#pragma once

#include <string>

#include "game/core/SceneNames.h"

namespace engine {
class Engine;
}

namespace game {

// A garage screen's scene change: the application manager notes the scene being left and loads
// `target` (one of its scene names) through the "Loading" scene. A garage scene started on its
// own, without the manager, loads the target directly.
void loadGarageScene(engine::Engine& engine, std::string SceneNames::*target);

}  // namespace game
