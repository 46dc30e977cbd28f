#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Material;
class Rigidbody;
}  // namespace engine

namespace vehicle {
class ChaseCamera;
class VehicleCar;
}  // namespace vehicle

namespace game {

class BuldingDedection;

// The script on every drivable car: its links to the package car and its parts, the values
// the gameplay hands over to and from the parked car, and the flags the contacts keep.
class CarController : public engine::Component {
public:
    engine::Handle<engine::Rigidbody> carRb;
    engine::Handle<vehicle::VehicleCar> vehCar;
    // Each car's own copy, so one car's brake lights never light another's.
    std::shared_ptr<engine::Material> carBrake;
    engine::Handle<engine::GameObject> boostParticals;
    engine::Handle<engine::GameObject> stunt;
    engine::Handle<BuldingDedection> leftGate;
    engine::Handle<BuldingDedection> rightGate;
    float carDistance = 6.5f;
    float carHeight = 2.0f;
    // The free side found by the last CanExit(), none when both were blocked.
    engine::Handle<engine::GameObject> playerPos;
    int carHealth = 100;
    bool iscarOnStunt = false;
    bool canDamageCar = true;
    bool canSwitchCar = true;
    bool canCarTrigger = true;
    bool canStuntCount = false;

    // A damaging hit may cost health again this long after the last one.
    static constexpr float DamageGuardSeconds = 2;

    // Picks the side where the character can be put: the left when it is free, else the right.
    bool CanExit();
    // Gives the chase camera this car's own distance and height.
    void SetCameraSetting(vehicle::ChaseCamera& camera);
    void DelayDamage();
    // health.
    void publishReadings(engine::Readings& readings) const override;

    void onEnable() override;
    void start() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    // The brake light goes off once a new car has settled.
    engine::Routine settleBrakeLight();
};

}  // namespace game
