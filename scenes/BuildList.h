#pragma once

namespace engine {
class SceneManager;
}

namespace scenes {

// Build index of the first scene, which the app loads at start.
inline constexpr int FirstScene = 0;

// Puts every scene of the game in the engine's build list.
void registerBuildList(engine::SceneManager& scenes);

}  // namespace scenes
