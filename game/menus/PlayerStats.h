#pragma once

#include "game/menus/CarStats.h"

namespace game {

// One stat bar of the character showroom (top speed, power, jump, speed, in that order): the
// same bar and label as the car showroom's.
using PlayerSpec = CarSpec;

}  // namespace game
