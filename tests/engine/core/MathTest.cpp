/*
 * Checks the angle, rotation and stepping helpers against values worked out by hand. Together the
 * rotation cases fix the conventions other code depends on: the directions of positive turns, the
 * order of the axes and angles reported from 0 up to 360.
 */
#include "engine/core/Math.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Quat, EulerRoundTripsIntoZeroTo360) {
    struct Case {
        Vec3 in, out;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},       {{0, 90, 0}, {0, 90, 0}},    {{0, -90, 0}, {0, 270, 0}},
        {{30, 45, 60}, {30, 45, 60}}, {{-10, 0, 0}, {350, 0, 0}},  {{0, 0, -45}, {0, 0, 315}},
        {{0, 720, 0}, {0, 0, 0}},     {{20, 200, 10}, {20, 200, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        Vec3 e = Quat::euler(c.in).eulerAngles();
        // 360 and 0 are the same angle; compare on the circle.
        for (float* v : {&e.x, &e.y, &e.z})
            if (*v > 359.99f) *v -= 360.0f;
        // A reading of 359.9995 has become -0.0005 by now, which passes against 0 within the
        // tolerance.
        expectNear(e, c.out);
    }
}

TEST(Quat, YawTurnsForwardToRightAndPitchLooksDown) {
    expectNear(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3::right());
    expectNear(Quat::euler(90, 0, 0) * Vec3::forward(), Vec3::down());
    // Z is applied first, then X, then Y.
    expectNear(Quat::euler(90, 90, 0) * Vec3::forward(), Vec3::down());
    expectNear(Quat::euler(0, 0, 90) * Vec3::up(), Vec3::left());
    // Roll takes up to left, then yaw takes left to forward. With yaw first, up would stay up and
    // the result would be left.
    expectNear(Quat::euler(0, 90, 90) * Vec3::up(), Vec3::forward());
}

TEST(Quat, LookRotationPointsForwardAlongTheDirection) {
    // {0, 1, 0} runs along the up hint, where the hint cannot settle the roll; the forward axis
    // must still come out right.
    const Vec3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, 1, 0}, {-3, 0.5f, 2}};
    for (Vec3 d : dirs) {
        const Quat q = Quat::lookRotation(d, Vec3::up());
        expectNear(q * Vec3::forward(), d.normalized());
    }
}

TEST(MathHelpers, WrapAndMoveTowards) {
    EXPECT_FLOAT_EQ(wrap360(-30), 330);
    EXPECT_FLOAT_EQ(wrap360(360), 0);
    EXPECT_FLOAT_EQ(wrap180(270), -90);
    EXPECT_FLOAT_EQ(moveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    // 9 + 3 would pass the target, so the step ends on 10.
    EXPECT_FLOAT_EQ(moveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    expectNear(moveTowards(Vec3{0, 0, 0}, Vec3{0, 0, 10}, 4), Vec3{0, 0, 4});
}
