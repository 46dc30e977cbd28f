#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "packages/traffic/TrafficRegistry.h"

namespace traffic {

// A lane prepared for driving along: distances along it map to points, so a car's place on its
// lane is one number.
class LaneTrack {
public:
    explicit LaneTrack(const Lane& lane);

    // Same waypoints, loop flag and speed: cars on this track may stay on it.
    bool matches(const Lane& lane) const;
    // At least two distinct waypoints.
    bool drivable() const { return length_ > MinLength; }
    float length() const { return length_; }
    bool loop() const { return lane_.loop; }
    // Metres per second.
    float speed() const;

    // A distance folded into the lane: wrapped on a loop, clamped to the ends otherwise.
    float wrap(float s) const;
    engine::Vec3 pointAt(float s) const;
    // The driving direction at a distance (unit length).
    engine::Vec3 directionAt(float s) const;
    // How far `to` lies ahead of `from` in the driving direction; negative when it lies behind
    // on an open lane.
    float ahead(float from, float to) const;

private:
    static constexpr float MinLength = 0.01f;

    int segmentAt(float s) const;

    Lane lane_;
    std::vector<engine::Vec3> points_;  // with the closing point repeated on a loop
    std::vector<float> cumulative_;     // distance at each point of points_
    float length_ = 0;
};

}  // namespace traffic
