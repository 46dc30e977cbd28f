#pragma once

namespace engine {
class Canvas;
class Engine;
}  // namespace engine

namespace game {
class GamePlay;
}

namespace scenes {

// The gameplay HUD canvas "Canvas", wired into the controller `gp`: panelGameplay with the
// coin counter (CoinsBox/CoinIcon, txtCoinsCount), Btn_Pause, the action buttons driveBtnUi,
// exitBtnUi and switchBtnUi, and the ad countdown (TimerAd, showing TimerAdBG); the warnings
// warringExit and warringSwitch; wastedText. The panels go on the same canvas after it, and the
// coin burst last, above them.
engine::Canvas& buildGamePlayHud(engine::Engine& engine, game::GamePlay& gp);

// CoinBurst: coins fly from the middle of the screen to the coin counter, unless the scene
// already has a burst.
void buildCoinBurst(game::GamePlay& gp);

}  // namespace scenes
