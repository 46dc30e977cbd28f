#pragma once

#include <span>

#include "engine/core/Math.h"

namespace scenes {

// A day of the daily reward calendar.
struct CalendarEntry {
    const char* sprite;
    int coins;
};

// A part of the daily spin wheel.
struct WheelPart {
    const char* sprite;
    int coins;
    engine::Color colour;
};

// A part of the fortune wheel.
struct FortunePrize {
    int coins;
    engine::Color colour;
};

// The prizes of the daily calendar (day 1 first) and of the spin wheel (part 0 first, running
// clockwise from the pointer).
class RewardCatalog {
public:
    static std::span<const CalendarEntry> calendar();
    static std::span<const WheelPart> wheel();
    // The fortune wheel's twelve parts, part 0 first, running clockwise from the pointer.
    static std::span<const FortunePrize> fortuneWheel();
};

}  // namespace scenes
