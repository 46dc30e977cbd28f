#pragma once

#include <cstdint>

namespace game {

// What a mission counts.
enum class MissionType : std::int32_t {
    Stunts = 0,
    AirTime = 1,
    Speed = 2,
};

}  // namespace game
