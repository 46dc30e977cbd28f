#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "engine/core/Math.h"
#include "packages/vehicle/VehicleCar.h"

namespace scenes {

// The body a car model is built on.
enum class CarStyle { Hatch, Sedan, Pickup, Suv, Van, Muscle, Rally, Super };

// One car of the game. Its index in the catalogue is the car index everywhere: the showroom,
// the stored progress and the gameplay scene's template tables.
struct CarInfo {
    std::string_view name;
    CarStyle style;
    bool defaultUnlock;
    int price;  // coins
    // Showroom stats: top speed in km/h, the others 0..1.
    float topSpeed;
    float power;
    float brake;
    float drift;
    vehicle::Handling handling;
    float fuelConsumption;  // litres per second at full throttle
    // Body extents in metres: width, roof height above the ground, length.
    engine::Vec3 body;
    engine::Color paint;
    engine::Color trim;
    // Chase camera for this car.
    float cameraDistance;
    float cameraHeight;
};

class CarCatalog {
public:
    // Every tank holds the same, so one fuel gauge and one refuel fit every car.
    static constexpr float FullTank = 60;

    static std::span<const CarInfo> all();
    static std::size_t count() { return all().size(); }
    // Car `index`, or car 0 for an index outside the catalogue.
    static const CarInfo& at(int index);
};

}  // namespace scenes
