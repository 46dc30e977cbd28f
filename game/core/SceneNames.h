#pragma once

#include <string>
#include <string_view>

namespace game {

// A scene of the build list: the index scripts load it by and the name the loading scene uses.
struct SceneInfo {
    int index;
    std::string_view name;
};

// Every scene of the game, in build order. The build list gives each its builder; scripts load
// by these, never by a bare number.
namespace Scenes {
inline constexpr SceneInfo Boot{0, "Boot"};
inline constexpr SceneInfo MainMenu{1, "MainMenu"};
inline constexpr SceneInfo SpinWheel{2, "SpinWheel"};
inline constexpr SceneInfo FortuneWheel{3, "FortuneWheel"};
inline constexpr SceneInfo GamePlay{4, "GamePlay"};
inline constexpr SceneInfo Loading{5, "Loading"};
inline constexpr SceneInfo ModeSelection{6, "ModeSelection"};
inline constexpr SceneInfo CarSelection{7, "CarSelection"};
// The app starts here.
inline constexpr SceneInfo First = Boot;
}  // namespace Scenes

// Names of the scenes that are loaded by name (through the "Loading" scene). A scene may
// override them on its GameManager.
struct SceneNames {
    std::string LoadingScene{Scenes::Loading.name};
    std::string MainMenu{Scenes::MainMenu.name};
    std::string ModeSelection{Scenes::ModeSelection.name};
    std::string CarSelection{Scenes::CarSelection.name};
    std::string GamePlay{Scenes::GamePlay.name};
};

}  // namespace game
