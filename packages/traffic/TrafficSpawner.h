#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace engine {
class Camera;
}

namespace traffic {

class TrafficCar;
class TrafficRegistry;

// Keeps at most `maxTrafficCars` traffic cars active within `radius` of its camera, spawning
// them on lanes out of the camera's view and removing those far behind it. A new maximum or
// camera takes effect within a few seconds; the count never exceeds the maximum.
//
// Each car is a copy of one of `carPrefabs` (a plain box when there are none) made kinematic: a
// Rigidbody and, when the looks bring no collider, a BoxCollider. It drives along its lane at the
// lane's speed, keeps its distance to the car ahead on the same lane and stops for anything
// solid in front of it. The cars live under a child object of the spawner, so they hide with it.
class TrafficSpawner : public engine::Component {
public:
    int maxTrafficCars = 8;
    float radius = 160;
    float despawnDistance = 200;

    // Car looks; one is drawn at random for each car.
    std::vector<engine::Prefab> carPrefabs;
    // Cars appear no nearer than this to the camera.
    float minSpawnDistance = 40;
    // Seconds between looks at the camera, the lanes and the count.
    float checkInterval = 0.5f;
    // Bumper to bumper, for spacing and the look ahead.
    float carLength = 4.6f;
    float carWidth = 1.9f;
    // Following: the gap kept at a standstill, and the seconds of headway added with speed.
    float minGap = 4;
    float headway = 1.2f;
    float acceleration = 3;  // m/s²
    float braking = 8;       // m/s²

    void setCamera(engine::Camera* camera);
    engine::Camera* camera() const { return camera_.get(); }
    int activeCount() const;
    // The live traffic cars, oldest first.
    std::vector<TrafficCar*> cars() const;
    // A car put on a lane of the registry at a distance along it, wherever the camera is; none
    // when the maximum is reached or there is no such lane.
    TrafficCar* spawnOnLane(int lane, float distanceAlongLane);

    // The lanes; found on this object, a child or a parent unless set.
    void setRegistry(TrafficRegistry* registry);
    TrafficRegistry* registry() const;

    TrafficSpawner();
    ~TrafficSpawner() override;
    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;

private:
    engine::Handle<engine::Camera> camera_;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace traffic
