#pragma once

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include "engine/physics/RayCandidates.h"

class btCollisionObject;
class btCollisionWorld;

namespace vehicle {

// The wheel probes of one car. They start inside the car's own body, so they pass through it,
// and through trigger volumes, which are no ground to stand on. Shapes are hit exactly (see
// engine/physics/RayShapes.h): Bullet's iterative ray casts are off by centimetres to decimetres
// on large boxes, which makes a car bounce on a flat ground. The four probes of a step share one
// walk of the broadphase over the car's surroundings.
class ChassisRaycaster : public btVehicleRaycaster {
public:
    ChassisRaycaster(btCollisionWorld& world, const btCollisionObject& chassis)
        : world_(world), chassis_(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override;
    // Before the wheels of a step are probed: the world may have moved since the last.
    void beginStep() { candidates_.forget(); }

private:
    engine::RayCandidates candidates_;
    btCollisionWorld& world_;
    const btCollisionObject& chassis_;
};

}  // namespace vehicle
