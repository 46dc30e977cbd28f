#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// Build index 4, "GamePlay": the open city with its parked cars, traffic and the player's
// character and dog, the gameplay controller and its HUD.
//
// Objects found by name: GamePlay, Environment (with staticProps, unstaticProps, Ramps,
// Harbour/Water, Breakables), carPos_0..carPos_7, ParkedCars, playerPos, vehCamera,
// playerCamera, TrafficManager/TrafficSpawner, and on the canvases Canvas/panelGameplay
// (txtCoinsCount, driveBtnUi, exitBtnUi, switchBtnUi), warringExit, warringSwitch,
// ObjectivePanel (Btn_HideObjective), vehCanvas and playerCanvas (FootStick).
void buildGamePlayScene(engine::Scene& scene);

}  // namespace scenes
