#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "packages/traffic/TrafficRegistry.h"

namespace scenes {

// What stands on a block of the grid.
enum class BlockKind { Buildings, Downtown, Houses, Park, Field, Plaza, CarPark };

struct CityBlock {
    int column = 0;  // along +X
    int row = 0;     // along +Z
    BlockKind kind = BlockKind::Buildings;
    engine::Vec3 center;  // on the road surface
};

// A spot and the way it faces, on the ground.
struct CitySpot {
    engine::Vec3 position;
    engine::Vec3 forward{0, 0, 1};
};

// A wedge that rises along `forward` from its foot to its lip.
struct CityRamp {
    std::string name;
    engine::Vec3 foot;  // middle of the low edge, on the ground
    engine::Vec3 forward{0, 0, 1};
    float length = 10;
    float width = 5;
    float height = 2;
    // Middle of the high edge: where a stunt-camera volume belongs.
    engine::Vec3 lip() const;
    engine::Vec3 center() const;  // of the base
};

// An axis-aligned box: centre and full size.
struct CityBox {
    engine::Vec3 center;
    engine::Vec3 size;
};

// The layout of the gameplay city as numbers, before any object exists: a grid of streets with
// kerbed blocks, a harbour along the south edge, ramps, parking spots and traffic lanes. Axes:
// +X east, +Z north, the road surface at y = 0.
struct CityPlan {
    // Street grid: streets every `pitch` metres, `Blocks` x `Blocks` blocks between them.
    static constexpr int Blocks = 4;
    float pitch = 80;
    float roadHalfWidth = 7;     // centre line to kerb
    float laneOffset = 2;        // centre line to a driving lane's middle
    float parkingOffset = 5.5f;  // centre line to a parking bay's middle
    float pavement = 4;          // kerb to the building line
    float kerbHeight = 0.15f;

    std::vector<CityBlock> blocks;
    std::vector<traffic::Lane> lanes;
    // Parked-car spots; the last is the car of the visit, next to the start.
    std::vector<CitySpot> parking;
    CitySpot playerStart;
    std::vector<CityRamp> ramps;
    // The two halves of the jump: take-off and landing, with the gap between.
    CityRamp jumpTakeoff;
    CityRamp jumpLanding;
    // Open water south of the quay, down to its surface; the quay edge runs along x at `quayZ`.
    CityBox water;
    float quayZ = -40;
    float waterSurface = -1.6f;
    // The ground the city stands on and the walls around it.
    CityBox ground;
    std::vector<CityBox> boundary;
    std::vector<CityBox> piers;

    // Street centre lines: x of the north-south streets, z of the east-west ones.
    float streetLine(int k) const { return k * pitch; }
    float extent() const { return Blocks * pitch; }
    const CityBlock* blockAt(int column, int row) const;
    // Between the walls, from the north wall out to the far edge of the water: where a car
    // may be put back on the map.
    CityBox playArea() const;

    static CityPlan standard();
};

}  // namespace scenes
