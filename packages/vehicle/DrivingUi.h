#pragma once

#include "engine/core/Component.h"

namespace vehicle {

// The driving screen's root: the object the scripts show and hide. It lays out the on-screen
// controls for the current control type (pedal and steering buttons, tilt, wheel or joystick)
// and shows speed and gear for the car it is given.
class DrivingUi : public engine::Component {
public:
    void update() override;
};

}  // namespace vehicle
