/*
 * Builds the gameplay scene's cards and the loading panel that leads home, and stores each in the
 * gameplay controller. Most buttons run a controller method named in a constexpr table; the
 * settings button and the settings card's close button are bound by hand, because they only switch
 * a panel on or off. The cards share the HUD canvas and are made in the order they should stack,
 * so settings come after pause. The loading panel has its own canvas.
 */
#include "scenes/gameplay/GamePlayPanels.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/core/Loading.h"
#include "game/core/SceneNames.h"
#include "game/gameplay/GamePlay.h"
#include "game/menus/SettingPanel.h"
#include "game/util/SceneDataEnabel.h"
#include "scenes/LoadingPanel.h"
#include "scenes/kit/Panel.h"
#include "scenes/kit/Press.h"
#include "scenes/kit/Screen.h"
#include "scenes/menu/SettingsPanel.h"

namespace scenes {

namespace {

using GP = game::GamePlay;
using kit::Press;
using kit::Tone;

// The table stores pointers to controller methods. The controller they run on is passed in when
// the card's buttons are made.
constexpr Press<GP> ObjectiveButtons[] = {
    {.name = "Btn_HideObjective",
     .label = "LET'S GO",
     .tone = Tone::Go,
     .operation = &GP::HideObjectivePanel,
     .role = kit::Role::Main},
};
// The order matters beyond the layout: the settings button is later picked out of the returned row
// as entry 1. Putting another button before it would open the settings from the wrong one.
constexpr Press<GP> PauseButtons[] = {
    {.name = "Btn_Resume",
     .label = "RESUME",
     .tone = Tone::Go,
     .operation = &GP::Btn_Resume,
     .role = kit::Role::Back},
    // Opens the settings card, bound where it is built.
    {.name = "Btn_Setting", .label = "SETTINGS", .tone = Tone::Calm},
    {.name = "Btn_ReloadScene",
     .label = "RESTART",
     .tone = Tone::Calm,
     .operation = &GP::Btn_ReloadScene},
    {.name = "Btn_Home", .label = "HOME", .tone = Tone::Stop, .operation = &GP::Btn_Home},
};
constexpr Press<GP> WaterFallButtons[] = {
    {.name = "Btn_ReloadScene",
     .label = "PLAY AGAIN",
     .tone = Tone::Go,
     .operation = &GP::Btn_ReloadScene,
     .role = kit::Role::Main},
    {.name = "Btn_Home", .label = "HOME", .tone = Tone::Stop, .operation = &GP::Btn_Home},
};

}  // namespace

void buildGamePlayPanels(engine::Engine& e, engine::Canvas& hud, game::GamePlay& gp) {
    // The objective covers the HUD until the player dismisses it.
    const kit::Card objective = kit::card(
        hud, {.name = "ObjectivePanel",
              .title = "FREE ROAM",
              .text = "Explore the city on foot with your dog. Walk up to any parked car and "
                      "press DRIVE to take it; press EXIT to get out, or SWITCH while touching "
                      "another parked car to jump straight into it.",
              .size = {1100, 620},
              .textName = "txtObjective"});
    kit::cardButtons(objective, gp, ObjectiveButtons);
    // The cover is the object to switch: it holds the card with its title, text and button, so
    // hiding it clears the whole popup at once.
    gp.ObjectivePanel = objective.cover;
    // The card greets every entry: switched on as the scene comes up.
    hud.gameObject().addComponent<game::SceneDataEnabel>().sceneData = objective.cover;

    const kit::Card pause = kit::card(hud, {.name = "panelPause",
                                            .title = "PAUSED",
                                            .text = "Take a breath. The city waits for you."});
    // The returned buttons are kept because one of them has no operation in the table and still
    // needs its press bound.
    const std::vector<engine::Button*> pauseRow = kit::cardButtons(pause, gp, PauseButtons);
    gp.panelPause = pause.cover;
    // The menu's settings over the pause card; a control scheme chosen here applies on resume.
    const SettingsPanelParts settings = buildSettingsPanel(hud, "panelSetting");
    // Both presses below outlive this function, so they capture a handle by value. Capturing the
    // local `settings` by reference would leave them with a dangling one.
    engine::Handle<engine::GameObject> settingsPanel(settings.panel->gameObject());
    // Entry 1 is Btn_Setting. The pause card is not hidden here, so it is still there when the
    // settings close.
    kit::bindPress(*pauseRow[1], gp, [settingsPanel](GP&) {
        if (settingsPanel) settingsPanel->setActive(true);
    });
    // Closing only hides the panel, which lets it be opened again without being rebuilt.
    kit::bindPress(*settings.close, gp, [settingsPanel](GP&) {
        if (settingsPanel) settingsPanel->setActive(false);
    });

    const kit::Card fall =
        kit::card(hud, {.name = "panelWaterFall",
                        .title = "SPLASH!",
                        .text = "You ended up in the harbour. Play again, or head home."});
    kit::cardButtons(fall, gp, WaterFallButtons);
    gp.panelWaterFall = fall.cover;

    // The home loading panel covers everything; showing it starts the way to the main menu.
    engine::Canvas& top = kit::canvas(e, "LoadingCanvas", 50);
    // The panel is made now but starts inactive, because showing it is what begins the trip to the
    // main menu. Starting it active would send the player home as soon as the scene comes up.
    LoadingPanelSettings home;
    home.sceneIndex = game::Scenes::MainMenu.index;
    home.delay = 3;
    home.startActive = false;
    // The pointer goes to the controller, which is then able to show the panel when the player
    // chooses to leave.
    gp.panelLoadinghome = &makeLoadingPanel(top.gameObject(), home, "panelLoadinghome");
}

}  // namespace scenes
