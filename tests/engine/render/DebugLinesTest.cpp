/*
 * Checks how long debug lines stay in an engine's list and what happens when the list is full.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Engine.h"
#include "engine/render/DebugLines.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Color;
using engine::DebugLines;
using engine::Vec3;

TEST(DebugLines, KeptForTheirRealSecondsEvenWhileTheGameIsPaused) {
    struct Case {
        float duration;
        int framesSeen;  // frames at whose start it is still there (60 a second)
    };
    // At 60 frames a second 0.51 s is 30.6 frames, so the line is still found after 30 frames and
    // gone after the 31st.
    const Case cases[] = {{0, 0}, {-1, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}, {0.51f, 30}};
    for (const Case& c : cases) {
        testing_support::TestWorld w;
        w.engine().time().setTimeScale(0);
        DebugLines& lines = DebugLines::of(w.engine());
        lines.line({0, 0, 0}, {1, 0, 0}, Color::white(), c.duration);
        // A line of one frame is still there after it, for a picture taken between frames.
        EXPECT_EQ(lines.lines().size(), 1u) << c.duration;
        int seen = 0;
        // The bound of 100 lets a line that never expires fail the test instead of hanging it.
        while (seen < 100) {
            w.frame();
            if (lines.lines().empty()) break;
            ++seen;
        }
        EXPECT_EQ(seen, c.framesSeen) << c.duration;
    }
}

TEST(DebugLines, ARayRunsAlongItsDirectionAndTheOldestMakeRoom) {
    testing_support::TestWorld w;
    DebugLines& lines = DebugLines::of(w.engine());
    lines.ray({1, 2, 3}, {0, 0, 2}, Color::white(), 60);
    // The end is origin plus direction, (1, 2, 3) + (0, 0, 2), so the length of the direction
    // counts.
    EXPECT_EQ(lines.lines().front().to, (Vec3{1, 2, 5}));
    // With the ray this makes one line too many, so the ray, being the oldest, has to go.
    for (std::size_t i = 0; i < DebugLines::MaxLines; ++i)
        lines.line({0, 0, 0}, {0, 1, 0}, Color::white(), 60);
    EXPECT_EQ(lines.lines().size(), DebugLines::MaxLines);
    EXPECT_EQ(lines.lines().front().to, (Vec3{0, 1, 0}));
}

}  // namespace
