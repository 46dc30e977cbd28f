#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks a breakable prop of the city (a fence, a bin, a sign) that cars knock over.
class EnvBrakeAble : public engine::Component {};

}  // namespace game
