#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace vehicle {

class VehicleCar;

enum class CameraMode { Chase, Held };

// Follows its target car from behind. Distance, height and pitch may change every frame while it
// keeps following; the field of view widens with speed from the minimum toward the maximum.
// In Held mode an animation owns the camera's transform and it does not move it.
class ChaseCamera : public engine::Component {
public:
    float distance = 6.5f;
    float height = 2.0f;
    float pitchAngle = 7.0f;  // degrees, looking down
    float minFov = 55;
    float maxFov = 70;
    float fovSpeed = 160;  // km/h at which the view is widest
    CameraMode cameraMode = CameraMode::Chase;
    // Layers of the static world the camera stays in front of (buildings, walls), so that a car
    // backed against a wall does not leave the view inside it. None: no probe.
    std::uint32_t obstacleLayers = 0;
    float obstacleRadius = 0.35f;  // of the probe, so the near plane clears a wall beside it too
    float easeOutSpeed = 4;        // m/s back out once the obstacle is gone

    void setTarget(VehicleCar* car);
    VehicleCar* target() const { return target_.get(); }

    // Field of view at a speed in km/h; a minimum raised above the maximum holds.
    float fovForSpeed(float speedKmh) const;

    // Sets the engine::Camera on the same object, when there is one.
    void lateUpdate() override;
    // distance, height, pitch (degrees), minfov and reach (the distance held after walls); the
    // Camera beside it publishes fov.
    void publishReadings(engine::Readings& readings) const override;

private:
    engine::Handle<VehicleCar> target_;
    float reach_ = -1;     // current distance from the pivot; below 0 until the first frame
    bool pulledIn_ = false;  // eased back out while set
    float yaw_ = 0;  // the car's last heading, kept while it points straight up or down
};

}  // namespace vehicle
