#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Engine;
}

namespace scenes {

struct CityPlan;

// The garage's Bucks lying in the city: spinning pick-ups on the street segments that the
// coin trails keep clear, on the other lane and a little along, so the two never overlap.
class BucksPickups {
public:
    static constexpr int Count = 10;
    static constexpr int BucksEach = 5;
    // Along the street from the segment's middle, clear of the coin trail there.
    static constexpr float AlongOffset = 14;

    static std::vector<engine::Vec3> layout(const CityPlan& plan);
    // Bucks/Buck_<n>, each a trigger with a `CoinModel`, plus the scene's `Economy` (the
    // persistent one, when the game came through the boot scene, stays and this one goes).
    static void build(engine::Engine& engine, const CityPlan& plan);
};

}  // namespace scenes
