#include "packages/vehicle/VehicleSettings.h"

#include <memory>

#include "engine/core/Engine.h"

namespace vehicle {

VehicleSettings& VehicleSettings::of(engine::Engine& engine) {
    if (auto* s = engine.findSystem<VehicleSettings>()) return *s;
    return engine.adoptSystem(std::make_unique<VehicleSettings>());
}

void VehicleSettings::setControllerType(int type) {
    type_ =
        type >= 0 && type <= 3 ? static_cast<TouchControlType>(type) : TouchControlType::Buttons;
}

}  // namespace vehicle
