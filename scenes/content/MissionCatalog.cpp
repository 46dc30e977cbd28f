#include "scenes/content/MissionCatalog.h"

#include <array>

namespace scenes {

namespace {

using game::MissionData;
using game::MissionType;

// Goals a fair player meets in two or three tries: the stunt plaza and the field ramp are a
// short drive from every start, the ramp and jump buttons make air anywhere, and the starts
// face long straights.
const std::array<MissionData, 9> Missions{{
    {.missionType = MissionType::Stunts,
     .pointCount = 1,
     .missionTime = 90,
     .missionObj = "Land 1 stunt off a ramp with a stunt camera in 1:30"},
    {.missionType = MissionType::Stunts,
     .pointCount = 2,
     .missionTime = 150,
     .missionObj = "Land 2 stunts off the ramps in 2:30"},
    {.missionType = MissionType::Stunts,
     .pointCount = 3,
     .missionTime = 210,
     .missionObj = "Land 3 stunts off the ramps in 3:30"},
    {.missionType = MissionType::AirTime,
     .pointCount = 2,
     .missionTime = 90,
     .missionObj = "Stay in the air for more than 2 seconds in all, within 1:30"},
    {.missionType = MissionType::AirTime,
     .pointCount = 4,
     .missionTime = 150,
     .missionObj = "Stay in the air for more than 4 seconds in all, within 2:30"},
    {.missionType = MissionType::AirTime,
     .pointCount = 6,
     .missionTime = 210,
     .missionObj = "Stay in the air for more than 6 seconds in all, within 3:30"},
    {.missionType = MissionType::Speed,
     .pointCount = 100,
     .missionTime = 45,
     .missionObj = "Drive faster than 100 km/h within 45 seconds"},
    {.missionType = MissionType::Speed,
     .pointCount = 120,
     .missionTime = 50,
     .missionObj = "Drive faster than 120 km/h within 50 seconds"},
    {.missionType = MissionType::Speed,
     .pointCount = 140,
     .missionTime = 60,
     .missionObj = "Drive faster than 140 km/h within a minute"},
}};

// On the driving lane of north-south streets (x = 80 k, lane 2 m east of the centre line)
// and east-west ones (z = 80 k, lane 2 m south of it when heading east), each with 200 m or
// more of straight road ahead.
constexpr MissionStart Starts[] = {
    {"MissionStart_North1", {82, 0.3f, 20}, 0},     {"MissionStart_North3", {242, 0.3f, 20}, 0},
    {"MissionStart_East1", {20, 0.3f, 78}, 90},     {"MissionStart_East3", {20, 0.3f, 238}, 90},
    {"MissionStart_South2", {158, 0.3f, 300}, 180},
};

}  // namespace

std::span<const game::MissionData> MissionCatalog::missions() {
    return Missions;
}

std::span<const MissionStart> MissionCatalog::starts() {
    return Starts;
}

}  // namespace scenes
