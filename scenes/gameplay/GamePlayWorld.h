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

// The gameplay scene's world around its city: the parking spots and the player's start, the
// car and foot cameras with their effects, traffic on the plan's lanes, the street coins,
// damaging barriers, knock-over barrels, a stunt-camera volume at the lip of each ramp, the
// harbour's water volume, and the dogs' bark and ball. Wired into the controller `gp`.
void buildGamePlayWorld(engine::Engine& engine, const CityPlan& plan, const CityObjects& city,
                        game::GamePlay& gp);

}  // namespace scenes
