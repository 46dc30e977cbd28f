#pragma once

namespace game {

// What a trigger volume of the city means to the car and the character that enter it.
enum class TriggerType { Coin = 0, SpiralStunt = 1, DamageCar = 2, LoseGame = 3, StuntCamera = 4 };

}  // namespace game
