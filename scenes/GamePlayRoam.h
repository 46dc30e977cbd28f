#pragma once

namespace engine {
class Engine;
}

namespace game {
class GamePlay;
}

namespace scenes {

struct CityObjects;
struct CityPlan;

// What makes free roam a game, added to the gameplay scene once its city, cameras and HUD are
// built: coins along the streets, damaging barriers, more knock-over props, a stunt-camera
// volume at the lip of each ramp, the harbour's water volume; the dog's ball and bark; the
// boost, reset, ball and pause buttons, the pause and water-fall panels, the "wasted" text, the
// home loading panel, the coin burst, and the boost and water effects on the cameras.
//
// Objects found by name: Coins/Coin_<n>, Obstacles/Barrier_<n>, StuntVolumes/StuntCamera_<ramp>,
// Environment/Harbour/WaterVolume; on the HUD Canvas: panelGameplay/Btn_Pause, panelPause
// (Btn_Resume, Btn_ReloadScene, Btn_Home), wastedText, panelWaterFall (Btn_ReloadScene,
// Btn_Home), CoinBurst; vehCanvas/boosterBtn (txtBoostCount) and vehCanvas/resetBtn;
// playerCanvas/Btn_BallThrow; LoadingCanvas/panelLoadinghome.
void buildGamePlayRoam(engine::Engine& engine, const CityPlan& plan, const CityObjects& city,
                       game::GamePlay& gp);

}  // namespace scenes
