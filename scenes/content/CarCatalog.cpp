/*
 * Keeps the fixed table of playable cars and hands it out whole or one entry at a time. Each row
 * lists its values in the member order of CarInfo and gets its handling from a constexpr helper. A
 * row's place in the table is its car index, so inserting or reordering rows changes which car an
 * existing index means, while appending does not. The table is const and lives as long as the
 * program, so spans and references to it can be kept.
 */
#include "scenes/content/CarCatalog.h"

#include <array>

namespace scenes {

namespace {

using engine::Color;
using vehicle::Handling;

// Mass, torque, top speed, grip, brake torque, steer angle, wheel radius, half track, front and
// rear axle, gears; suspension and axle height keep the package's defaults.
constexpr Handling handling(float mass, float torque, float maxSpeed, float grip, float brake,
                            float steer, float wheel, float halfTrack, float front, float rear,
                            int gears) {
    // The arguments are matched by position and nearly all are floats, so two swapped numbers in a
    // row still compile.
    Handling h;
    h.mass = mass;
    h.maxEngineTorque = torque;
    // Each row gives the top speed twice, here and as the showroom figure: 160 and 160 for the
    // first car. Nothing ties the two together, so change both.
    h.maxSpeed = maxSpeed;
    h.grip = grip;
    h.brakeTorque = brake;
    h.maxSteerAngle = steer;
    h.wheelRadius = wheel;
    h.halfTrack = halfTrack;
    // Axles are signed offsets along the car's +Z, front positive and rear negative: 1.15 and
    // -1.10 in the first row put them 2.25 apart.
    h.frontAxle = front;
    h.rearAxle = rear;
    h.gears = gears;
    return h;
}

// Prices climb with what the car can do; the first car is the one every player owns.
const std::array<CarInfo, 8> Cars{{
    {"City Hatch",
     CarStyle::Hatch,
     true,
     0,
     160,
     0.40f,
     0.55f,
     0.45f,
     handling(1100, 330, 160, 1.05f, 2600, 38, 0.32f, 0.74f, 1.15f, -1.10f, 5),
     0.04f,
     {1.75f, 1.45f, 3.9f},
     Color(0.16f, 0.42f, 0.85f),
     Color(0.85f, 0.87f, 0.9f),
     6.0f,
     2.0f},
    {"Metro Taxi",
     CarStyle::Sedan,
     false,
     1500,
     180,
     0.50f,
     0.60f,
     0.35f,
     handling(1350, 420, 180, 1.0f, 3000, 35, 0.34f, 0.80f, 1.35f, -1.30f, 5),
     0.05f,
     {1.85f, 1.50f, 4.6f},
     Color(0.98f, 0.80f, 0.10f),
     Color(0.10f, 0.10f, 0.10f),
     6.5f,
     2.1f},
    {"Harbor Pickup",
     CarStyle::Pickup,
     false,
     3000,
     170,
     0.65f,
     0.50f,
     0.50f,
     handling(1800, 560, 170, 0.95f, 3400, 33, 0.40f, 0.88f, 1.55f, -1.50f, 5),
     0.07f,
     {1.95f, 1.80f, 5.2f},
     Color(0.70f, 0.16f, 0.12f),
     Color(0.30f, 0.30f, 0.32f),
     7.5f,
     2.5f},
    {"Ridge SUV",
     CarStyle::Suv,
     false,
     4500,
     190,
     0.60f,
     0.65f,
     0.30f,
     handling(1900, 600, 190, 1.0f, 3600, 33, 0.40f, 0.88f, 1.45f, -1.40f, 6),
     0.07f,
     {1.95f, 1.85f, 4.8f},
     Color(0.22f, 0.40f, 0.30f),
     Color(0.15f, 0.15f, 0.15f),
     7.5f,
     2.6f},
    {"Parcel Van",
     CarStyle::Van,
     false,
     6000,
     150,
     0.45f,
     0.45f,
     0.20f,
     handling(2100, 520, 150, 0.90f, 3500, 32, 0.38f, 0.90f, 1.65f, -1.55f, 5),
     0.06f,
     {2.00f, 2.30f, 5.3f},
     Color(0.93f, 0.93f, 0.90f),
     Color(0.10f, 0.45f, 0.75f),
     8.0f,
     3.0f},
    {"Street Muscle",
     CarStyle::Muscle,
     false,
     9000,
     240,
     0.85f,
     0.55f,
     0.70f,
     handling(1600, 760, 240, 0.95f, 3200, 34, 0.36f, 0.84f, 1.45f, -1.40f, 5),
     0.09f,
     {1.90f, 1.35f, 4.8f},
     Color(0.95f, 0.45f, 0.08f),
     Color(0.05f, 0.05f, 0.05f),
     6.8f,
     2.0f},
    {"Rally Sprint",
     CarStyle::Rally,
     false,
     13000,
     220,
     0.75f,
     0.75f,
     0.90f,
     handling(1250, 620, 220, 1.15f, 3300, 40, 0.34f, 0.78f, 1.25f, -1.20f, 6),
     0.08f,
     {1.80f, 1.40f, 4.2f},
     Color(0.95f, 0.95f, 0.97f),
     Color(0.85f, 0.10f, 0.20f),
     6.2f,
     2.0f},
    {"Velocity GT",
     CarStyle::Super,
     false,
     20000,
     310,
     0.95f,
     0.90f,
     0.60f,
     handling(1450, 900, 310, 1.20f, 4200, 32, 0.35f, 0.86f, 1.40f, -1.35f, 7),
     0.10f,
     {1.98f, 1.15f, 4.6f},
     Color(0.55f, 0.05f, 0.75f),
     Color(0.08f, 0.08f, 0.08f),
     6.5f,
     1.8f},
}};

}  // namespace

std::span<const CarInfo> CarCatalog::all() {
    return Cars;
}

const CarInfo& CarCatalog::at(int index) {
    // The sign is tested before the cast, so only non-negative values are converted. With eight
    // rows, 7 gives the last car, while 8 and -1 both give the first.
    return index >= 0 && static_cast<std::size_t>(index) < Cars.size()
               ? Cars[static_cast<std::size_t>(index)]
               : Cars[0];
}

}  // namespace scenes
