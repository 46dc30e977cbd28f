#pragma once

#include <string>

namespace game {

// Names of the scenes that are loaded by name (through the "Loading" scene). A scene may
// override them on its GameManager.
struct SceneNames {
    std::string LoadingScene = "Loading";
    std::string MainMenu = "MainMenu";
    std::string ModeSelection = "ModeSelection";
    std::string CarSelection = "CarSelection";
    std::string GamePlay = "GamePlay";
};

}  // namespace game
