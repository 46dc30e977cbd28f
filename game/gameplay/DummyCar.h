#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// A parked car: a light stand-in for drivable car `carId` that keeps the fuel and health the
// car had when it was left.
class DummyCar : public engine::Component {
public:
    bool canShowParticals = false;
    engine::Handle<engine::GameObject> Particals;
    int carId = 0;
    float fuelCount = 0;
    int carHealth = 100;

    // Smallest system memory (MB) of a device that shows the highlight particles.
    static constexpr int ParticlesFromMemoryMb = 4000;

    // Decided each time the car becomes active: at creation and when shown again after a drive.
    void onEnable() override;
    // template (carId), fuel and health kept for the drive.
    void publishReadings(engine::Readings& readings) const override;
};

}  // namespace game
