#pragma once

namespace engine {
class SceneManager;
}

namespace scenes {

// Build index of the first scene, which the app loads at start.
inline constexpr int FirstScene = 0;
// Scenes loaded by build index. 1, 2 and 4 are fixed in the game's scripts; the garage screens
// and the loading scene are loaded by the names in game::SceneNames.
inline constexpr int MainMenuIndex = 1;
inline constexpr int SpinWheelIndex = 2;
inline constexpr int FortuneWheelIndex = 3;
inline constexpr int GamePlayIndex = 4;

// Puts every scene of the game in the engine's build list.
void registerBuildList(engine::SceneManager& scenes);

}  // namespace scenes
