#pragma once

#include <string_view>

#include "engine/core/EngineSystem.h"

namespace engine {
class Engine;
}

namespace vehicle {

enum class TouchControlType { Buttons = 0, Tilt = 1, SteeringWheel = 2, Joystick = 3 };

// Settings shared by every car of the game.
class VehicleSettings : public engine::EngineSystem {
public:
    static constexpr std::string_view SystemName = "VehicleSettings";
    // The one registered with the engine; never made on first use.
    static VehicleSettings& of(engine::Engine& engine);

    // 0 buttons, 1 tilt, 2 steering wheel, 3 joystick; values outside fall back to buttons.
    void setControllerType(int type);
    TouchControlType controllerType() const { return type_; }
    int controllerTypeIndex() const { return static_cast<int>(type_); }

    // On-screen controls on: cars read the collector instead of the keyboard.
    bool mobileControllerEnabled = false;

private:
    TouchControlType type_ = TouchControlType::Buttons;
};

}  // namespace vehicle
