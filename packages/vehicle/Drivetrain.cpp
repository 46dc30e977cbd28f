#include "packages/vehicle/Drivetrain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "packages/vehicle/VehicleCar.h"

namespace vehicle {

namespace {

constexpr float MinPeakRpm = 1000;
constexpr float MaxPeakRpm = 60000;
constexpr float RpmToRadPerSecond = 2 * engine::Pi / 60;
// Share of the engine's torque that the gearing layout puts on the road; below a real
// driveline's efficiency because one ratio per band is steeper than real first gears.
constexpr float DriveShare = 0.55f;
// Reverse pulls with this share of first gear's force.
constexpr float ReverseShare = 0.6f;

float finiteOr(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

}  // namespace

Drivetrain::Drivetrain(const Handling& h, float peakTorqueRpm)
    : maxTorque_(std::max(0.0f, finiteOr(h.maxEngineTorque, 0))),
      peakRpm_(std::clamp(finiteOr(peakTorqueRpm, NominalPeakRpm), MinPeakRpm, MaxPeakRpm)),
      topSpeed_(std::max(1.0f, finiteOr(h.maxSpeed, 1)) / 3.6f *
                std::sqrt(peakRpm_ / NominalPeakRpm)),
      gears_(std::clamp(h.gears, 1, 12)) {}

float Drivetrain::bandTop(int gear) const {
    return topSpeed_ / RevLimit * static_cast<float>(gear) / static_cast<float>(gears_);
}

int Drivetrain::gearFor(float speedKmh) const {
    const float v = std::max(0.0f, finiteOr(speedKmh, 0)) / 3.6f;
    const float band = bandTop(1);
    const int g = static_cast<int>(std::ceil(v / band - 1e-4f));
    return std::clamp(g, 1, gears_);
}

float Drivetrain::rpmAt(float speedKmh) const {
    const float v = std::max(0.0f, finiteOr(speedKmh, 0)) / 3.6f;
    const float rpm = peakRpm_ * v / bandTop(gearFor(speedKmh));
    return std::clamp(rpm, IdleRpm, peakRpm_ * RevLimit);
}

float Drivetrain::torqueAt(float rpm) const {
    const float x = std::max(0.0f, finiteOr(rpm, 0)) / peakRpm_;
    if (x <= 1) return maxTorque_;
    return maxTorque_ * std::max(0.0f, (RevLimit - x) / (RevLimit - 1));
}

float Drivetrain::driveForce(float speedKmh) const {
    const float v = std::max(0.0f, finiteOr(speedKmh, 0)) / 3.6f;
    const float top = bandTop(gearFor(speedKmh));
    // Wheel force = torque × overall ratio / wheel radius, and ratio / radius is the engine's
    // angular speed over the car's speed, the same all through one gear.
    return torqueAt(peakRpm_ * v / top) * peakRpm_ * RpmToRadPerSecond / top * DriveShare;
}

float Drivetrain::reverseForce(float speedKmh) const {
    const float v = std::max(0.0f, finiteOr(speedKmh, 0));
    const float fade = engine::clamp01((ReverseTopSpeed - v) / (0.15f * ReverseTopSpeed));
    return driveForce(0) * ReverseShare * fade;
}

}  // namespace vehicle
