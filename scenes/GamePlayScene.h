#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// Build index game::Scenes::GamePlay: the open city with its parked cars, traffic and the
// player's character and dog, the gameplay controller, its HUD, controls and panels. The
// builder is split by concern under scenes/gameplay/: GamePlayWorld (spots, cameras, traffic,
// StreetCoins and the street furniture), GamePlayControls (driving and on-foot controls),
// GamePlayHud and GamePlayPanels; each says which objects it makes. Play scripts find them by
// name, among them GamePlay, Environment (staticProps, unstaticProps, Ramps, Harbour/Water,
// Breakables), carPos_0..carPos_7, ParkedCars, playerPos, vehCamera, playerCamera,
// TrafficManager/TrafficSpawner, Coins/Coin_<n>, Obstacles/Barrier_<n>,
// StuntVolumes/StuntCamera_<ramp>, Environment/Harbour/WaterVolume.
void buildGamePlayScene(engine::Scene& scene);

}  // namespace scenes
