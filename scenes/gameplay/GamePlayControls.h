#pragma once

namespace engine {
class Engine;
}

namespace game {
class GamePlay;
}

namespace scenes {

// The on-screen controls of the gameplay scene, wired into the controller `gp`.
//
// vehCanvas (a vehicle::DrivingUi): one group per control scheme (Buttons holds SteerLeft,
// SteerRight, EBrake, Throttle, Brake, Nitro), the Gauge with Speed, Unit and Gear, boosterBtn
// (txtBoostCount) and resetBtn. playerCanvas: FootStick (Knob) and Btn_BallThrow.
void buildDrivingControls(engine::Engine& engine, game::GamePlay& gp);
void buildFootControls(engine::Engine& engine, game::GamePlay& gp);

}  // namespace scenes
