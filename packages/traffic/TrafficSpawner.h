#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace traffic {

class TrafficRegistry;

// Keeps at most `maxTrafficCars` traffic cars active within `radius` of its camera, spawning
// them on lanes out of the camera's view and removing those far behind it. A new maximum or
// camera takes effect within a few seconds; the count never exceeds the maximum.
class TrafficSpawner : public engine::Component {
public:
    int maxTrafficCars = 8;
    float radius = 160;
    float despawnDistance = 200;

    void setCamera(engine::Camera* camera);
    engine::Camera* camera() const { return camera_.get(); }
    int activeCount() const;

    TrafficSpawner();
    ~TrafficSpawner() override;
    void start() override;
    void update() override;

private:
    engine::Handle<engine::Camera> camera_;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace traffic
