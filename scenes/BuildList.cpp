/*
 * Lists each scene beside the function that builds it and hands the pairs to the engine's scene
 * manager in one pass.
 */
#include "scenes/BuildList.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "game/core/SceneNames.h"
#include "scenes/BootScene.h"
#include "scenes/GamePlayScene.h"
#include "scenes/garage/GarageScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/garage/ModeSelectionScene.h"
#include "scenes/rewards/FortuneWheelScene.h"
#include "scenes/rewards/SpinWheelScene.h"
#include "scenes/menu/MainMenuScene.h"

namespace scenes {

namespace {

struct BuildListEntry {
    game::SceneInfo scene;
    void (*build)(engine::Scene&);
};

// Row order does not matter, because each scene is added under the index in its own SceneInfo. A
// new scene needs a row here to be registered by this loop.
constexpr BuildListEntry BuildList[] = {
    {game::Scenes::Boot, buildBootScene},
    {game::Scenes::MainMenu, buildMainMenuScene},
    {game::Scenes::SpinWheel, buildSpinWheelScene},
    {game::Scenes::FortuneWheel, buildFortuneWheelScene},
    {game::Scenes::GamePlay, buildGamePlayScene},
    {game::Scenes::Loading, buildLoadingScene},
    {game::Scenes::ModeSelection, buildModeSelectionScene},
    {game::Scenes::CarSelection, buildGarageScene},
};

}  // namespace

void registerBuildList(engine::SceneManager& scenes) {
    for (const BuildListEntry& e : BuildList)
        scenes.add(e.scene.index, std::string(e.scene.name), e.build);
}

}  // namespace scenes
