#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace traffic {

// One lane: waypoints in driving order, and whether it loops.
struct Lane {
    std::vector<engine::Vec3> points;
    bool loop = true;
    float speedLimit = 50;  // km/h
};

// The scene's lanes and waypoints; `refresh` reads them again from the Lane children of its
// object (the traffic manager of the scene).
//
// A child whose name starts with "Lane" is a lane; its active children, in order, are the
// waypoints (their world positions). When the object has such children they replace `lanes`;
// otherwise `lanes` stays as code set it.
class TrafficRegistry : public engine::Component {
public:
    std::vector<Lane> lanes;
    void refresh();
    int refreshCount() const { return refreshes_; }

    // Reads the Lane children once at start (not counted as a refresh).
    void start() override;

private:
    // False when the object has no Lane children.
    bool readLanes();

    int refreshes_ = 0;
};

}  // namespace traffic
