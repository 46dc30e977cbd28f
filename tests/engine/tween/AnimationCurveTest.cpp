#include "engine/tween/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::AnimationCurve;
using engine::CurveInterpolation;
using engine::Keyframe;

TEST(AnimationCurve, LinearKeysInterpolateAndHoldOutsideTheirRange) {
    const AnimationCurve c({{0, 0}, {1, 10}, {3, 30}}, CurveInterpolation::Linear);
    EXPECT_FLOAT_EQ(c.evaluate(0.5f), 5.0f);
    EXPECT_FLOAT_EQ(c.evaluate(2.0f), 20.0f);
    EXPECT_FLOAT_EQ(c.evaluate(-4.0f), 0.0f);
    EXPECT_FLOAT_EQ(c.evaluate(9.0f), 30.0f);
    EXPECT_FLOAT_EQ(c.evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(AnimationCurve, HermiteFollowsGivenTangents) {
    // Flat ends: the smoothstep S-curve.
    const AnimationCurve s = AnimationCurve::easeInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(s.evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(s.evaluate(0.25f), 0.15625f);
    // Slope 1 at both ends of a unit rise is the straight line.
    const AnimationCurve line({{0, 0, std::nullopt, 1.0f}, {1, 1, 1.0f, std::nullopt}});
    EXPECT_NEAR(line.evaluate(0.3f), 0.3f, 1e-6f);
    // Tangents are slopes per unit of time, so a longer segment is scaled.
    const AnimationCurve wide({{0, 0, std::nullopt, 1.0f}, {4, 4, 1.0f, std::nullopt}});
    EXPECT_NEAR(wide.evaluate(1.0f), 1.0f, 1e-5f);
}

TEST(AnimationCurve, UnsetTangentsAreSmoothInsideAndFlatAtTheEnds) {
    const AnimationCurve hill({{0, 0}, {1, 1}, {2, 0}});
    EXPECT_FLOAT_EQ(hill.evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(hill.evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(hill.evaluate(0.5f), hill.evaluate(1.5f));
    // A rising middle key gets the slope between its neighbours: no bump past it.
    const AnimationCurve ramp({{0, 0}, {1, 1}, {2, 2}});
    EXPECT_LT(ramp.evaluate(0.9f), 1.0f);
    EXPECT_GT(ramp.evaluate(1.1f), 1.0f);
}

TEST(AnimationCurve, InfiniteTangentHoldsUntilTheNextKey) {
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve step({{0, 0, std::nullopt, inf}, {1, 1}});
    EXPECT_FLOAT_EQ(step.evaluate(0.99f), 0.0f);
    EXPECT_FLOAT_EQ(step.evaluate(1.0f), 1.0f);
}

TEST(AnimationCurve, KeysStayInTimeOrderAndOddCurvesAreSafe) {
    AnimationCurve c;
    EXPECT_FLOAT_EQ(c.evaluate(1.0f), 0.0f);
    c.addKey({2, 20});
    EXPECT_FLOAT_EQ(c.evaluate(-1.0f), 20.0f);
    EXPECT_FLOAT_EQ(c.evaluate(5.0f), 20.0f);
    c.addKey({0, 0});
    c.addKey({std::numeric_limits<float>::quiet_NaN(), 99});
    c.setInterpolation(CurveInterpolation::Linear);
    ASSERT_EQ(c.keys().size(), 2u);
    EXPECT_FLOAT_EQ(c.startTime(), 0.0f);
    EXPECT_FLOAT_EQ(c.endTime(), 2.0f);
    EXPECT_FLOAT_EQ(c.evaluate(1.0f), 10.0f);
    // Two keys at one time: a jump, to the key added later.
    c.addKey({1, 10});
    c.addKey({1, 50});
    EXPECT_NEAR(c.evaluate(0.999f), 9.99f, 1e-3f);
    EXPECT_FLOAT_EQ(c.evaluate(1.0f), 50.0f);
    EXPECT_FLOAT_EQ(c.evaluate(1.5f), 35.0f);
}
