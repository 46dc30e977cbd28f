#pragma once

namespace engine {
class Canvas;
class Engine;
}  // namespace engine

namespace game {
class GamePlay;
}

namespace scenes {

// What the driving screen shows beside its controls: speed and gear, the fuel and health
// gauges, the air time and distance of a jump, and the fuel and damage warnings with their
// refuel and repair buttons; and the stunt props with their buttons and the ramp they stand.
void buildDrivingHud(engine::Engine& e, engine::Canvas& hud, game::GamePlay& gp);

}  // namespace scenes
