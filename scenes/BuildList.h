#pragma once

namespace engine {
class SceneManager;
}

namespace scenes {

// Puts every scene of game::Scenes in the engine's build list with its builder.
void registerBuildList(engine::SceneManager& scenes);

}  // namespace scenes
