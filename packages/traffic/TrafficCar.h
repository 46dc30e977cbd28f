#pragma once

#include <limits>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
}

namespace traffic {

class LaneTrack;

// Marks a car the traffic spawner drives and holds its place on its lane. Other scripts can
// tell a traffic car by this component; the spawner moves it.
class TrafficCar final : public engine::Component {
public:
    // Metres per second along the lane.
    float speed() const { return speed_; }
    // Distance driven along the lane from its first waypoint.
    float distanceAlongLane() const { return distance_; }
    const LaneTrack* track() const { return track_.get(); }
    // Stopped or slowing for something in front that is not a car of its own lane.
    bool blocked() const { return blocked_; }
    // A slow car: its cruising speed stays at or below this (m/s) even where the lane allows
    // more.
    void setMaxSpeed(float metresPerSecond);
    float maxSpeed() const { return maxSpeed_; }

private:
    friend class TrafficSpawner;
    std::shared_ptr<const LaneTrack> track_;
    engine::Handle<engine::Rigidbody> body_;
    int looks_ = -1;  // index into the spawner's looks; -1 for the plain box
    float distance_ = 0;
    float speed_ = 0;
    float maxSpeed_ = std::numeric_limits<float>::infinity();
    bool blocked_ = false;
};

}  // namespace traffic
