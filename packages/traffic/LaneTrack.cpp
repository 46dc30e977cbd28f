/*
 * Turns a lane's waypoints into a line measured by distance, so a place on it is a single number.
 * The constructor filters the points and builds the running lengths; wrap() then brings a distance
 * into range, segmentAt() finds its segment, and pointAt() and directionAt() read the geometry
 * there.
 */
#include "packages/traffic/LaneTrack.h"

#include <algorithm>
#include <cmath>

namespace traffic {

using engine::Vec3;

LaneTrack::LaneTrack(const Lane& lane) : lane_(lane) {
    for (const Vec3& p : lane.points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
        // Repeated waypoints would give zero-length segments with no direction.
        if (!points_.empty() && engine::distance(points_.back(), p) < MinLength) continue;
        points_.push_back(p);
    }
    if (lane.loop && points_.size() > 2 &&
        engine::distance(points_.back(), points_.front()) < MinLength)
        points_.pop_back();
    // Repeating the first point makes the way back an ordinary segment.
    if (lane.loop && points_.size() >= 2) points_.push_back(points_.front());
    cumulative_.reserve(points_.size());
    float total = 0;
    // Segments of 3 and 4 give 0, 3, 7: entry i is the distance at which point i lies. The search
    // in segmentAt() relies on this rising order.
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) total += engine::distance(points_[i - 1], points_[i]);
        cumulative_.push_back(total);
    }
    length_ = total;
}

bool LaneTrack::matches(const Lane& lane) const {
    return lane.points == lane_.points && lane.loop == lane_.loop &&
           lane.speedLimit == lane_.speedLimit;
}

float LaneTrack::speed() const {
    const float kmh = std::isfinite(lane_.speedLimit) ? lane_.speedLimit : 0.0f;
    // From km/h to metres per second: 36 gives 10.
    return std::max(kmh, 0.0f) / 3.6f;
}

float LaneTrack::wrap(float s) const {
    if (!drivable() || !std::isfinite(s)) return 0;
    if (loop()) {
        float r = std::fmod(s, length_);
        // fmod keeps the sign of s: on a loop of 100, -30 becomes 70.
        if (r < 0) r += length_;
        return r;
    }
    return std::clamp(s, 0.0f, length_);
}

int LaneTrack::segmentAt(float s) const {
    // The segment i runs from points_[i] to points_[i + 1].
    const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), s);
    const int i = static_cast<int>(it - cumulative_.begin()) - 1;
    // With 0, 3, 7, s = 3 starts segment 1, while s = 7 yields 2 and is clamped back to 1, the
    // last segment.
    return std::clamp(i, 0, static_cast<int>(points_.size()) - 2);
}

Vec3 LaneTrack::pointAt(float s) const {
    if (points_.empty()) return {};
    if (!drivable()) return points_.front();
    s = wrap(s);
    const int i = segmentAt(s);
    const float segment = cumulative_[i + 1] - cumulative_[i];
    const float t = segment > 0 ? (s - cumulative_[i]) / segment : 0;
    return engine::lerp(points_[i], points_[i + 1], engine::clamp01(t));
}

Vec3 LaneTrack::directionAt(float s) const {
    if (!drivable()) return Vec3::forward();
    const int i = segmentAt(wrap(s));
    return (points_[i + 1] - points_[i]).normalized();
}

float LaneTrack::ahead(float from, float to) const {
    // On a loop of 100, from 90 to 10 is 20 ahead; on an open lane a negative result means behind.
    if (loop()) return wrap(to - from);
    return to - from;
}

}  // namespace traffic
