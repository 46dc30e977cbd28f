#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Engine;
}

namespace scenes {

struct CityPlan;

// The coins along the streets. A coin pays only while no count-up of the coin counter runs,
// and a count-up runs for up to LongestCountUpSeconds, so the coins come in trails that are
// one pick-up each (driving through any coin of a trail takes the whole trail), and no two
// trails stand closer, end to end, than a car at NormalSpeed covers in that time.
class StreetCoins {
public:
    // City driving, in metres per second (50 km/h).
    static constexpr float NormalSpeed = 50 / 3.6f;
    // The longest burst's flight and count-up: half a second of flight, then 0.05 s for each
    // of at most 199 coins.
    static constexpr float LongestCountUpSeconds = 0.5f + 0.05f * 199;
    static constexpr float MinTrailSeparation = NormalSpeed * LongestCountUpSeconds;
    static constexpr int CoinsPerTrail = 3;
    static constexpr float CoinSpacing = 6;
    // Along the street, the trigger that covers a trail's coins.
    static constexpr float TrailLength = (CoinsPerTrail - 1) * CoinSpacing + 1.2f;

    struct Trail {
        engine::Vec3 center;  // on the road surface
        engine::Vec3 along;   // the street's direction
    };

    // Where the trails go: middles of street segments on the lane of the traffic that keeps
    // right, in a fixed order, each far enough from every one before it.
    static std::vector<Trail> layout(const CityPlan& plan);
    // Coins/Coin_<n>, one per trail: a trigger over the whole trail and its coins' faces
    // (Face_0..) standing on their edges at a car's height.
    static void build(engine::Engine& engine, const CityPlan& plan);
};

}  // namespace scenes
