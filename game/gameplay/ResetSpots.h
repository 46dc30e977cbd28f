#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Physics3D;
}

namespace game {

// Where a reset may put a car: over ground that a short downward probe finds, inside the city,
// and, failing every try of the search, one of the last spots where a car stood on its wheels.
// Without this a reset beside the boundary wall puts the car beyond it, over nothing.
class ResetSpots {
public:
    ResetSpots();

    struct Spot {
        engine::Vec3 position;
        float yaw = 0;  // degrees
    };

    // Layers that count as ground under a spot; triggers never do.
    std::uint32_t groundLayers = 0xFFFFFFFFu;
    // How far below a spot the ground may be.
    float probeDepth = 4;
    // Spots kept and how far apart they must be, so a car at rest does not fill the history.
    static constexpr std::size_t Kept = 8;
    static constexpr float MinSpacing = 5;

    // The rectangle (x and z) a spot must lie in; unbounded until set.
    void setBounds(engine::Vec3 min, engine::Vec3 max);
    bool inBounds(engine::Vec3 p) const;
    // Solid ground within the probe depth straight below.
    bool overGround(engine::Physics3D& physics, engine::Vec3 p) const;
    // In bounds and over ground.
    bool usable(engine::Physics3D& physics, engine::Vec3 p) const;

    // A spot where a car stood on all its wheels; ignored when it is not usable.
    void remember(engine::Physics3D& physics, Spot spot);
    // The newest remembered spot where a box of these half extents fits now, else the newest.
    std::optional<Spot> lastStood(engine::Physics3D& physics, engine::Vec3 halfExtents) const;
    const std::vector<Spot>& history() const { return history_; }

private:
    std::optional<engine::Vec3> min_;
    std::optional<engine::Vec3> max_;
    std::vector<Spot> history_;  // newest first; room for all kept from the start
};

}  // namespace game
