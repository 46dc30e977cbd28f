#pragma once

namespace engine {
class Canvas;
class Engine;
}  // namespace engine

namespace game {
class GamePlay;
}

namespace scenes {

// The gameplay scene's pop-ups on the HUD canvas, wired into the controller `gp`:
// ObjectivePanel (shown at the start; Btn_HideObjective), panelPause (Btn_Resume,
// Btn_ReloadScene, Btn_Home) and panelWaterFall (Btn_ReloadScene, Btn_Home); and, above
// everything on its own canvas, LoadingCanvas/panelLoadinghome, the way to the main menu.
void buildGamePlayPanels(engine::Engine& engine, engine::Canvas& hud, game::GamePlay& gp);

}  // namespace scenes
