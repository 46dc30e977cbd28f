/*
 * Checks the geometry of the standard city plan as plain data, with no engine world or scene
 * built. The fixture makes a new plan for each test, and the tests measure lanes, parking, ramps,
 * water and blocks against the plan's own offsets and edges. Street positions are judged through
 * acrossStreet, which reduces a point and a direction to one distance from the nearest street
 * line.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "scenes/city/CityPlan.h"

namespace scenes {
namespace {

using engine::Vec3;

// How far a point lies across the street it runs along (+X or +Z) from that street's centre.
float acrossStreet(const CityPlan& p, Vec3 at, Vec3 along) {
    // A street along X is measured by z and one along Z by x. With along = (0, 0, 10) the point's
    // x is compared with the street lines.
    const float across = std::fabs(along.x) > std::fabs(along.z) ? at.z : at.x;
    float best = 1e9f;
    // The bound is inclusive because a row of N blocks has N + 1 street lines, counting both outer
    // edges.
    for (int k = 0; k <= CityPlan::Blocks; ++k)
        best = std::min(best, std::fabs(across - p.streetLine(k)));
    return best;
}

class CityPlanTest : public ::testing::Test {
protected:
    CityPlan plan = CityPlan::standard();
};

TEST_F(CityPlanTest, TrafficLanesRunOnTheRoadsAndLoop) {
    ASSERT_FALSE(plan.lanes.empty());
    for (const traffic::Lane& lane : plan.lanes) {
        EXPECT_TRUE(lane.loop);
        ASSERT_GE(lane.points.size(), 4u);
        for (std::size_t i = 0; i < lane.points.size(); ++i) {
            // The modulo joins the last point to the first, so the closing leg of the loop is
            // checked like the others.
            const Vec3 a = lane.points[i], b = lane.points[(i + 1) % lane.points.size()];
            EXPECT_NEAR(acrossStreet(plan, a, b - a), plan.laneOffset, 1e-3f);
            EXPECT_TRUE(std::fabs(a.x - b.x) < 1e-3f || std::fabs(a.z - b.z) < 1e-3f)
                << "lanes follow the grid";
        }
    }
}

TEST_F(CityPlanTest, ParkingSpotsAreBaysOrTheCarParkAndTheLastIsBesideTheStart) {
    ASSERT_GE(plan.parking.size(), 8u);
    for (const CitySpot& s : plan.parking) {
        const bool bay =
            std::fabs(acrossStreet(plan, s.position, s.forward) - plan.parkingOffset) < 1e-3f;
        // Dividing by the pitch and truncating turns a position into block indices. The result can
        // be null, so it is tested before its kind is read.
        const CityBlock* lot =
            plan.blockAt(int(s.position.x / plan.pitch), int(s.position.z / plan.pitch));
        EXPECT_TRUE(bay || (lot && lot->kind == BlockKind::CarPark))
            << s.position.x << ", " << s.position.z;
        EXPECT_NEAR(s.forward.length(), 1, 1e-4f);
    }
    for (std::size_t i = 0; i < plan.parking.size(); ++i)
        for (std::size_t j = i + 1; j < plan.parking.size(); ++j)
            EXPECT_GT(engine::distance(plan.parking[i].position, plan.parking[j].position), 8)
                << i << " and " << j;
    // The order of the list matters: the last spot is the one near the player's start.
    EXPECT_LT(engine::distance(plan.parking.back().position, plan.playerStart.position), 6);
    EXPECT_FLOAT_EQ(plan.playerStart.position.y, plan.kerbHeight) << "on the pavement";
}

TEST_F(CityPlanTest, StuntsAndWaterAreThere) {
    EXPECT_GE(plan.ramps.size(), 2u);
    for (const CityRamp& r : plan.ramps) EXPECT_GT(r.height, 1) << r.name;
    // The jump: lips level, a real gap between them, facing each other.
    const Vec3 up = plan.jumpTakeoff.lip(), down = plan.jumpLanding.lip();
    EXPECT_FLOAT_EQ(up.y, down.y);
    EXPECT_GT(engine::distance(up, down), 10);
    // For unit vectors a dot product of -1 means exactly opposite, so this allows only a few
    // degrees of error.
    EXPECT_LT(engine::dot(plan.jumpTakeoff.forward, plan.jumpLanding.forward), -0.99f);
    // Open water begins at the quay, below the road.
    EXPECT_LT(plan.water.center.z + plan.water.size.z / 2, plan.quayZ + 1e-3f);
    EXPECT_LT(plan.waterSurface, 0);
    EXPECT_FLOAT_EQ(plan.ground.center.z - plan.ground.size.z / 2, plan.quayZ);
}

TEST_F(CityPlanTest, TheGridHasEveryKindOfBlock) {
    ASSERT_EQ(plan.blocks.size(), std::size_t(CityPlan::Blocks * CityPlan::Blocks));
    for (BlockKind kind :
         {BlockKind::Buildings, BlockKind::Downtown, BlockKind::Houses, BlockKind::Park,
          BlockKind::Field, BlockKind::Plaza, BlockKind::CarPark}) {
        bool found = false;
        for (const CityBlock& b : plan.blocks) found = found || b.kind == kind;
        EXPECT_TRUE(found) << static_cast<int>(kind);
    }
}

}  // namespace
}  // namespace scenes
