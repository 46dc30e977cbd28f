#pragma once

#include <string>

#include "game/missions/MissionType.h"

namespace game {

// One mission as the scene lists it.
struct MissionData {
    MissionType missionType = MissionType::Stunts;
    // The goal: landings to reach (Stunts), seconds of air time to exceed (AirTime), speed
    // reading in km/h to exceed (Speed).
    int pointCount = 1;
    // Time limit in seconds.
    int missionTime = 60;
    // Objective text of the offer.
    std::string missionObj;
};

}  // namespace game
