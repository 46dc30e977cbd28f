#pragma once

#include <span>

#include "engine/core/Math.h"
#include "game/missions/MissionData.h"

namespace scenes {

// Where a mission starts: on a straight of an open street, facing along it.
struct MissionStart {
    const char* name;
    engine::Vec3 position;
    float yaw;  // degrees, 0 faces +Z (north)
};

// The free roam's missions, three of each kind, and their start points.
class MissionCatalog {
public:
    static std::span<const game::MissionData> missions();
    static std::span<const MissionStart> starts();
};

}  // namespace scenes
