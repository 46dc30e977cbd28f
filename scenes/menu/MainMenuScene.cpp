#include "scenes/menu/MainMenuScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/ui/Canvas.h"
#include "game/menus/CarSelection.h"
#include "game/menus/MainMenu.h"
#include "game/menus/PlayerSelection.h"
#include "packages/camrig/OrbitCamera.h"
#include "scenes/kit/Screen.h"
#include "scenes/menu/MenuPanels.h"
#include "scenes/menu/MenuWorld.h"
#include "scenes/menu/ShowroomPanels.h"

namespace scenes {

namespace {
// Below this much memory the menu drops its props and full lights and counts coins at once,
// the same line below which the gameplay scene thins its traffic most.
constexpr int LowEndMemoryMb = 3000;
// Above the coin bar's canvas.
constexpr int PanelsOrder = 5;
}  // namespace

void buildMainMenuScene(engine::Scene& scene) {
    engine::Engine& e = scene.engine();
    const MenuWorld world = buildMenuWorld(e);

    game::MainMenu& menu = e.createObject("MainMenu").addComponent<game::MainMenu>();
    menu.isLowDevice = e.device().systemMemoryMb() <= LowEndMemoryMb;
    menu.mainMenuCamera = world.mainMenuCamera;
    menu.grageCamera = world.grageCamera;
    menu.playerCamera = world.playerCamera;
    menu.grageProps = world.grageProps;
    menu.garageLights = world.garageLights;
    menu.lowGarageLights = world.lowGarageLights;
    world.playerCamera->setActive(false);

    engine::Canvas& canvas = kit::canvas(e, "Canvas", PanelsOrder);
    menu.panel_Garage = &buildCarPanel(canvas, world, menu);
    menu.panel_playerSelection = &buildCharacterPanel(canvas, world, menu);
    buildMenuPanels(e, canvas, menu);
}

}  // namespace scenes
