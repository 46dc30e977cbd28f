/*
 * Looks up the engine's car settings and turns an out-of-range control type into Buttons before
 * the enum cast.
 */
#include "packages/vehicle/VehicleSettings.h"

#include "engine/core/Engine.h"

namespace vehicle {

VehicleSettings& VehicleSettings::of(engine::Engine& engine) {
    return engine.requireSystem<VehicleSettings>();
}

void VehicleSettings::setControllerType(int type) {
    type_ =
        type >= 0 && type <= 3 ? static_cast<TouchControlType>(type) : TouchControlType::Buttons;
}

}  // namespace vehicle
