#pragma once

namespace game {

// Who the player controls in the gameplay scene.
enum class ControllerType { Player = 0, Car = 1 };

}  // namespace game
