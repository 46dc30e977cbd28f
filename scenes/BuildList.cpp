#include "scenes/BuildList.h"

#include "engine/core/SceneManager.h"
#include "scenes/BootScene.h"
#include "scenes/GamePlayScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/Placeholders.h"

namespace scenes {

namespace {

struct BuildListEntry {
    int index;
    const char* name;
    void (*build)(engine::Scene&);
};

// Indices 1, 2 and 4 are fixed in the game's scripts (main menu, spin wheel, gameplay); the
// garage screens and the loading scene are loaded by the names in game::SceneNames.
constexpr BuildListEntry BuildList[] = {
    {0, "Boot", buildBootScene},
    {1, "MainMenu", buildMainMenuPlaceholder},
    {2, "SpinWheel", buildSpinWheelPlaceholder},
    {3, "FortuneWheel", buildFortuneWheelPlaceholder},
    {4, "GamePlay", buildGamePlayScene},
    {5, "Loading", buildLoadingScene},
    {6, "ModeSelection", buildModeSelectionPlaceholder},
    {7, "CarSelection", buildCarSelectionPlaceholder},
};

}  // namespace

void registerBuildList(engine::SceneManager& scenes) {
    for (const BuildListEntry& e : BuildList) scenes.add(e.index, e.name, e.build);
}

}  // namespace scenes
