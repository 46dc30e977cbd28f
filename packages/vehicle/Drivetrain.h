#pragma once

namespace vehicle {

struct Handling;

// The engine and gearbox of a car, without the physics: gear bands, engine speed and the drive
// force at the wheels. Torque is flat up to the peak-torque engine speed and falls to nothing at
// the rev limit. Each gear reaches the peak at the top of its band; top gear reaches the rev limit
// at the top speed. A higher peak lets the engine rev further through the same layout, so the top
// speed and the force at any speed both grow with it (as the square root of peak / 6000).
class Drivetrain {
public:
    static constexpr float NominalPeakRpm = 6000;
    static constexpr float IdleRpm = 900;
    // Rev limit as a multiple of the peak-torque engine speed.
    static constexpr float RevLimit = 1.1f;
    static constexpr float ReverseTopSpeed = 35;  // km/h

    Drivetrain(const Handling& handling, float peakTorqueRpm);

    float peakRpm() const { return peakRpm_; }
    int gears() const { return gears_; }
    // km/h.
    float topSpeed() const { return topSpeed_ * 3.6f; }
    // Forward gear, 1..gears, for a speed in km/h.
    int gearFor(float speedKmh) const;
    // Engine speed at a forward speed in km/h, in the gear for it.
    float rpmAt(float speedKmh) const;
    // N·m at an engine speed.
    float torqueAt(float rpm) const;
    // Newtons at the wheels at full throttle, forward and in reverse.
    float driveForce(float speedKmh) const;
    float reverseForce(float speedKmh) const;

private:
    float bandTop(int gear) const;  // m/s at which the gear reaches the peak

    float maxTorque_;
    float peakRpm_;
    float topSpeed_;  // m/s
    int gears_;
};

}  // namespace vehicle
