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

constexpr BuildListEntry BuildList[] = {
    {FirstScene, "Boot", buildBootScene},
    {MainMenuIndex, "MainMenu", buildMainMenuPlaceholder},
    {SpinWheelIndex, "SpinWheel", buildSpinWheelPlaceholder},
    {FortuneWheelIndex, "FortuneWheel", buildFortuneWheelPlaceholder},
    {GamePlayIndex, "GamePlay", buildGamePlayScene},
    {5, "Loading", buildLoadingScene},
    {6, "ModeSelection", buildModeSelectionPlaceholder},
    {7, "CarSelection", buildCarSelectionPlaceholder},
};

}  // namespace

void registerBuildList(engine::SceneManager& scenes) {
    for (const BuildListEntry& e : BuildList) scenes.add(e.index, e.name, e.build);
}

}  // namespace scenes
