#include "scenes/city/CityPlan.h"

namespace scenes {

namespace {

using engine::Vec3;

// The block kinds by row (south to north) and column (west to east).
constexpr BlockKind Layout[CityPlan::Blocks][CityPlan::Blocks] = {
    {BlockKind::CarPark, BlockKind::Buildings, BlockKind::Plaza, BlockKind::Buildings},
    {BlockKind::Park, BlockKind::Downtown, BlockKind::Downtown, BlockKind::Buildings},
    {BlockKind::Buildings, BlockKind::Field, BlockKind::Downtown, BlockKind::Buildings},
    {BlockKind::Houses, BlockKind::Houses, BlockKind::Houses, BlockKind::Houses},
};

traffic::Lane loop(std::initializer_list<Vec3> corners, float speedLimit) {
    traffic::Lane lane;
    lane.loop = true;
    lane.speedLimit = speedLimit;
    // Midpoints too, so cars space out along the long sides.
    const std::vector<Vec3> c(corners);
    for (std::size_t i = 0; i < c.size(); ++i) {
        const Vec3 a = c[i], b = c[(i + 1) % c.size()];
        lane.points.push_back(a);
        lane.points.push_back(engine::lerp(a, b, 0.5f));
    }
    return lane;
}

}  // namespace

Vec3 CityRamp::lip() const {
    return foot + forward * length + Vec3{0, height, 0};
}

Vec3 CityRamp::center() const {
    return foot + forward * (length / 2);
}

const CityBlock* CityPlan::blockAt(int column, int row) const {
    for (const CityBlock& b : blocks)
        if (b.column == column && b.row == row) return &b;
    return nullptr;
}

CityPlan CityPlan::standard() {
    CityPlan p;
    const float P = p.pitch;
    const float E = p.extent();

    for (int row = 0; row < Blocks; ++row)
        for (int column = 0; column < Blocks; ++column)
            p.blocks.push_back(
                {column, row, Layout[row][column], Vec3{(column + 0.5f) * P, 0, (row + 0.5f) * P}});

    // Traffic keeps right: each block is circled with the block on the car's right, and the
    // outer streets' far lanes run round the whole city the other way.
    const float d = P / 2 - p.laneOffset;
    for (const CityBlock& b : p.blocks) {
        const Vec3 c = b.center;
        p.lanes.push_back(loop({{c.x + d, 0, c.z - d},
                                {c.x - d, 0, c.z - d},
                                {c.x - d, 0, c.z + d},
                                {c.x + d, 0, c.z + d}},
                               40));
    }
    const float o = p.laneOffset;
    p.lanes.push_back(loop({{-o, 0, -o}, {E + o, 0, -o}, {E + o, 0, E + o}, {-o, 0, E + o}}, 50));

    // Parking bays on the right of the traffic beside them, and two in the car park.
    const float b = p.parkingOffset;
    p.parking = {
        {{95, 0, -b}, {1, 0, 0}},          {{P + b, 0, 40}, {0, 0, 1}},
        {{30, 0, 30}, {0, 0, 1}},          {{45, 0, 30}, {0, 0, 1}},
        {{189, 0, b}, {-1, 0, 0}},         {{2 * P - b, 0, 120}, {0, 0, -1}},
        {{240, 0, 2 * P + b}, {-1, 0, 0}}, {{120, 0, b}, {-1, 0, 0}},
    };
    // On the pavement beside the car of the visit, facing the street.
    p.playerStart = {{120, p.kerbHeight, b + 4.0f}, {0, 0, -1}};

    // The stunt plaza (column 2, row 0) holds two ramps and the jump; the field one more, and a
    // pier ends in a ramp over the water.
    const Vec3 plaza = p.blockAt(2, 0)->center;
    p.ramps.push_back({"RampSmall", plaza + Vec3{-22, 0, -26}, {0, 0, 1}, 10, 5, 1.6f});
    p.ramps.push_back({"RampBig", plaza + Vec3{22, 0, -28}, {0, 0, 1}, 16, 6, 3.2f});
    // Run up from the street to the south, fly a 14 m gap, come down facing north.
    p.jumpTakeoff = {"JumpTakeoff", plaza + Vec3{0, 0, -30}, {0, 0, 1}, 14, 7, 2.6f};
    p.jumpLanding = {"JumpLanding", plaza + Vec3{0, 0, 16}, {0, 0, -1}, 18, 7, 2.6f};
    const Vec3 field = p.blockAt(1, 2)->center;
    p.ramps.push_back({"RampField", field + Vec3{0, p.kerbHeight, -18}, {0, 0, 1}, 12, 6, 2.4f});

    // Harbour: a quay south of the first street, two piers, open water beyond.
    p.quayZ = -40;
    const float west = -p.roadHalfWidth - p.pavement - 2,
                east = E + p.roadHalfWidth + p.pavement + 2;
    p.water = {{E / 2, p.waterSurface - 4, p.quayZ - 90}, {east - west + 120, 8, 180}};
    p.piers = {{{60, -0.5f, p.quayZ - 25}, {8, 1, 50}}, {{260, -0.5f, p.quayZ - 30}, {8, 1, 60}}};
    p.ramps.push_back({"RampPier", {260, 0, p.quayZ - 52}, {0, 0, -1}, 8, 6, 1.5f});

    const float north = E + p.roadHalfWidth + p.pavement + 2;
    p.ground = {{(west + east) / 2, -0.5f, (p.quayZ + north) / 2},
                {east - west, 1, north - p.quayZ}};
    const float wallH = 3;
    p.boundary = {
        {{(west + east) / 2, wallH / 2, north + 0.5f}, {east - west + 2, wallH, 1}},
        {{west - 0.5f, wallH / 2, (p.quayZ + north) / 2}, {1, wallH, north - p.quayZ}},
        {{east + 0.5f, wallH / 2, (p.quayZ + north) / 2}, {1, wallH, north - p.quayZ}},
    };
    return p;
}

CityBox CityPlan::playArea() const {
    const float west = ground.center.x - ground.size.x / 2;
    const float east = ground.center.x + ground.size.x / 2;
    const float north = ground.center.z + ground.size.z / 2;
    const float south = water.center.z - water.size.z / 2;
    return {{(west + east) / 2, ground.center.y, (south + north) / 2},
            {east - west, ground.size.y, north - south}};
}

}  // namespace scenes
