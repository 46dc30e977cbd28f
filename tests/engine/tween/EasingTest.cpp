/*
 * Checks easing at fixed points of progress, where 0 is the start and 1 the end. One test runs a
 * table of the named eases, and two more cover curves and unusable parameters. Each check builds
 * its own Easing, so no state is shared and the order of the rows does not matter.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

using engine::AnimationCurve;
using engine::Ease;
using engine::Easing;

namespace {

struct EaseCase {
    const char* name;
    Ease ease;
    // For the flash eases this is the number of flashes, cut to a whole number, so 3.9 plays 3.
    // With period 0 an odd count ends on the target and an even one back on the start.
    float overshoot;
    // Sets how deep the flashes dip. With 0 they fall right back to the start; 0.5 with two
    // flashes leaves the last dip at 0.5; -1 with four dips to 0.5 first and to 0 last.
    float period;
    float t;
    float expected;
};

constexpr float D = Easing::DefaultOvershoot;

const EaseCase easeCases[] = {
    {"linear start", Ease::Linear, D, 0, 0.0f, 0.0f},
    {"linear quarter", Ease::Linear, D, 0, 0.25f, 0.25f},
    {"linear end", Ease::Linear, D, 0, 1.0f, 1.0f},
    {"in-quad half", Ease::InQuad, D, 0, 0.5f, 0.25f},
    {"in-quad three quarters", Ease::InQuad, D, 0, 0.75f, 0.5625f},
    {"out-quad quarter", Ease::OutQuad, D, 0, 0.25f, 0.4375f},
    {"out-quad half", Ease::OutQuad, D, 0, 0.5f, 0.75f},
    {"out-quad end", Ease::OutQuad, D, 0, 1.0f, 1.0f},
    {"in-out-quad quarter", Ease::InOutQuad, D, 0, 0.25f, 0.125f},
    {"in-out-quad half", Ease::InOutQuad, D, 0, 0.5f, 0.5f},
    {"in-out-quad three quarters", Ease::InOutQuad, D, 0, 0.75f, 0.875f},
    {"clamped below", Ease::OutQuad, D, 0, -1.0f, 0.0f},
    {"clamped above", Ease::OutQuad, D, 0, 2.0f, 1.0f},
    // The default overshoot truncates to a single flash: out-quad, ending on the target.
    {"out-flash default half", Ease::OutFlash, D, 0, 0.5f, 0.75f},
    {"out-flash default end", Ease::OutFlash, D, 0, 1.0f, 1.0f},
    {"out-flash 2 rising", Ease::OutFlash, 2, 0, 0.25f, 0.75f},
    {"out-flash 2 peak", Ease::OutFlash, 2, 0, 0.5f, 1.0f},
    {"out-flash 2 falling", Ease::OutFlash, 2, 0, 0.75f, 0.25f},
    {"out-flash 2 ends on start", Ease::OutFlash, 2, 0, 1.0f, 0.0f},
    {"out-flash 3 second step", Ease::OutFlash, 3, 0, 0.5f, 0.25f},
    {"out-flash 3 ends on target", Ease::OutFlash, 3, 0, 1.0f, 1.0f},
    {"out-flash 3.9 is 3 flashes", Ease::OutFlash, 3.9f, 0, 1.0f, 1.0f},
    {"flash 2 rising", Ease::Flash, 2, 0, 0.25f, 0.5f},
    {"flash 2 falling", Ease::Flash, 2, 0, 0.75f, 0.5f},
    {"in-flash 2 rising", Ease::InFlash, 2, 0, 0.25f, 0.25f},
    {"in-out-flash 2 rising", Ease::InOutFlash, 2, 0, 0.25f, 0.5f},
    {"out-flash fading dips", Ease::OutFlash, 2, 0.5f, 1.0f, 0.5f},
    {"out-flash growing dips, first", Ease::OutFlash, 4, -1, 0.5f, 0.5f},
    {"out-flash growing dips, last", Ease::OutFlash, 4, -1, 1.0f, 0.0f},
};

}  // namespace

TEST(Easing, EachEaseAtPoints) {
    for (const EaseCase& c : easeCases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Easing(c.ease, c.overshoot, c.period).evaluate(c.t), c.expected, 1e-5f);
    }
}

TEST(Easing, CurveRunsAcrossItsOwnTimeSpan) {
    // Progress is stretched over the curve's own keys: 0.5 reads the curve at time 1 of 0 to 2,
    // which gives 5. The result is not held to 0..1.
    const Easing e(AnimationCurve::linear(0, 0, 2, 10));
    EXPECT_EQ(e.ease(), Ease::Curve);
    EXPECT_FLOAT_EQ(e.evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(e.evaluate(0.5f), 5.0f);
    EXPECT_FLOAT_EQ(e.evaluate(1.0f), 10.0f);
}

TEST(Easing, CurveWithoutKeysAndBadParametersStayUsable) {
    EXPECT_EQ(Easing(Ease::Curve).ease(), Ease::Linear);
    EXPECT_FLOAT_EQ(Easing(AnimationCurve{}).evaluate(0.5f), 0.0f);
    // A NaN overshoot must still end on the target, and a period of 7 is limited to 1.
    const Easing nanFlash(Ease::OutFlash, std::numeric_limits<float>::quiet_NaN(), 7.0f);
    EXPECT_FLOAT_EQ(nanFlash.period(), 1.0f);
    EXPECT_FLOAT_EQ(nanFlash.evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Easing(Ease::Linear).evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}
