#pragma once

#include "engine/core/Component.h"

namespace game {

// A part of the spin wheel: its index into the wheel's rewards and the wheel rotation about z,
// in degrees, at which it rests under the pointer.
class SpinWheelParts : public engine::Component {
public:
    int partId = 0;
    float angle = 0;
};

}  // namespace game
