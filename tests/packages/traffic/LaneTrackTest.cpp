/*
 * Checks how a lane's waypoints become a track that turns a distance into a position, a direction
 * or a gap to another distance. Loops wrap distances past either end, while open lanes clamp them.
 */
#include "packages/traffic/LaneTrack.h"

#include <gtest/gtest.h>

#include <limits>

using engine::Vec3;
using traffic::Lane;
using traffic::LaneTrack;

namespace {

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

// A 10 by 10 square.
const std::vector<Vec3> Square{{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}};

TEST(LaneTrack, ALoopClosesAndWrapsDistances) {
    const LaneTrack t(Lane{Square, true, 36});
    EXPECT_FLOAT_EQ(t.length(), 40);
    // The lane's limit is in km/h and the track's speed in m/s: 36 / 3.6 = 10.
    EXPECT_FLOAT_EQ(t.speed(), 10);
    // Ten along the first side and five along the second. Below, 45 wraps to 5 and -5 wraps to 35.
    expectNear(t.pointAt(15), {5, 0, 10});
    expectNear(t.pointAt(35), {5, 0, 0});  // on the closing side
    expectNear(t.pointAt(45), {0, 0, 5});
    expectNear(t.pointAt(-5), {5, 0, 0});
    expectNear(t.directionAt(35), {-1, 0, 0});
    // Two to the end of the loop plus two from its start.
    EXPECT_FLOAT_EQ(t.ahead(38, 2), 4);  // across the start
    EXPECT_FLOAT_EQ(t.ahead(2, 38), 36);
}

TEST(LaneTrack, AnOpenLaneStopsAtItsEnds) {
    const LaneTrack t(Lane{Square, false, 50});
    EXPECT_FLOAT_EQ(t.length(), 30);
    expectNear(t.pointAt(100), {10, 0, 0});
    expectNear(t.pointAt(-3), {0, 0, 0});
    // An open lane has no way round, so a place behind gives a negative gap: 5 - 20.
    EXPECT_FLOAT_EQ(t.ahead(20, 5), -15);
}

TEST(LaneTrack, BadWaypointsAreSkippedAndTooFewMakeNoLane) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Dropping the repeats and the NaN point leaves (0,0,0) and (0,0,10).
    const LaneTrack dup(Lane{{{0, 0, 0}, {0, 0, 0}, {nan, 0, 1}, {0, 0, 10}, {0, 0, 10}}, false});
    EXPECT_TRUE(dup.drivable());
    EXPECT_FLOAT_EQ(dup.length(), 10);
    expectNear(dup.directionAt(10), {0, 0, 1});

    for (const Lane& lane : {Lane{}, Lane{{{1, 2, 3}}}, Lane{{{1, 2, 3}, {1, 2, 3}}}}) {
        const LaneTrack t(lane);
        EXPECT_FALSE(t.drivable());
        EXPECT_FLOAT_EQ(t.wrap(5), 0);
    }
    const LaneTrack negative(Lane{Square, true, -20});
    EXPECT_FLOAT_EQ(negative.speed(), 0);
}

}  // namespace
