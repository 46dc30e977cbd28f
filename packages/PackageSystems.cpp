#include "packages/PackageSystems.h"

#include <memory>

#include "engine/core/Engine.h"
#include "packages/vehicle/TouchInputs.h"
#include "packages/vehicle/VehicleSettings.h"

namespace packages {

void registerPackageSystems(engine::Engine& engine) {
    engine.adoptSystem(std::make_unique<vehicle::TouchInputs>());
    // No part in the frame: the settings every car reads.
    engine.adoptSystem(std::make_unique<vehicle::VehicleSettings>());
}

}  // namespace packages
