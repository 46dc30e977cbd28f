/*
 * Tests where a saved window may reopen, how its placement survives the settings store, and what
 * the frame counter prints. The placement cases are rectangles in one desktop space covering two
 * side-by-side displays. The store test saves, loads, then damages single keys and loads again.
 * The counter is fed frame times by hand, so its text can be checked exactly.
 */
#include "app/window/WindowPlacement.h"

#include <gtest/gtest.h>

#include <climits>

#include "app/window/FrameCounter.h"
#include "engine/store/SettingsStore.h"
#include "game/core/StoredKeys.h"
#include "tests/support/TestWorld.h"

namespace {

using app::ScreenArea;
using app::WindowPlacement;
namespace Keys = game::StoredKeys;

TEST(WindowPlacement, ComesBackOnlyWhereADisplayStillIs) {
    // The displays cover x from 0 to 4480, since the second starts at 1920 and is 2560 wide. The
    // sliver case shows -1260 + 1280 = 20 columns, and the case above the displays shows only its
    // bottom 20 rows. In the damaged case, x + width does not fit in an int.
    const ScreenArea twoMonitors[] = {{0, 0, 1920, 1080}, {1920, 0, 2560, 1440}};
    const struct {
        const char* what;
        ScreenArea window;
        bool restored;
    } cases[] = {
        {"on the first", {100, 100, 1280, 720}, true},
        {"on the second", {2500, 200, 1280, 720}, true},
        {"across both", {1500, 100, 1280, 720}, true},
        {"title bar just on screen", {1800, 1040, 1280, 720}, true},
        {"only a sliver showing", {-1260, 100, 1280, 720}, false},
        {"title bar above every display", {100, -700, 1280, 720}, false},
        {"where a third monitor was", {4600, 0, 1280, 720}, false},
        {"far out in a damaged store", {INT_MAX - 5, INT_MAX - 5, 16384, 16384}, false},
    };
    for (const auto& c : cases) {
        WindowPlacement p{.windowed = c.window};
        EXPECT_EQ(p.onAnyDisplay(twoMonitors), c.restored) << c.what;
    }
    const WindowPlacement anywhere{.windowed = {0, 0, 800, 600}};
    EXPECT_FALSE(anywhere.onAnyDisplay({}));  // no display at all
}

TEST(WindowPlacement, KeptInTheStoreWithDamagedSizesBroughtBack) {
    testing_support::TestWorld w;
    engine::SettingsStore& store = w.engine().store();
    EXPECT_FALSE(WindowPlacement::load(store));

    // A negative x is a legal position and must come back unchanged.
    const WindowPlacement saved{.windowed = {-40, 30, 1024, 600}, .fullscreen = true};
    saved.save(store);
    const auto loaded = WindowPlacement::load(store);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->windowed.x, -40);
    EXPECT_EQ(loaded->windowed.y, 30);
    EXPECT_EQ(loaded->windowed.width, 1024);
    EXPECT_EQ(loaded->windowed.height, 600);
    EXPECT_TRUE(loaded->fullscreen);

    store.setInt(Keys::WindowWidth.text, -5);
    store.setString(Keys::WindowHeight.text, "tall");  // another type reads as absent
    const auto damaged = WindowPlacement::load(store);
    ASSERT_TRUE(damaged);
    // Damaged sizes do not discard the placement; each is raised to a usable minimum.
    EXPECT_GE(damaged->windowed.width, 320);
    EXPECT_GE(damaged->windowed.height, 180);
}

TEST(FrameCounter, ShowsTheAverageOfEachSpanAndItsWorstFrame) {
    app::FrameCounter counter;
    // 12 frames of 0.04 s make 0.48 s; the 13th reaches 0.52 s, and 13 / 0.52 is 25 fps.
    for (int i = 0; i < 12; ++i) counter.add(0.04);
    EXPECT_EQ(counter.text(), "");  // not half a second yet
    counter.add(0.04);
    EXPECT_EQ(counter.text(), "25 fps  40.0 ms  (worst 40.0 ms)");

    counter.add(-1.0);  // a clock that stepped back counts for nothing
    // The new span holds 29 / 60 + 0.1 = 0.583 s over 30 frames, which gives 51 fps and 19.4 ms.
    for (int i = 0; i < 29; ++i) counter.add(1.0 / 60);
    counter.add(0.1);
    EXPECT_EQ(counter.text(), "51 fps  19.4 ms  (worst 100.0 ms)");
}

}  // namespace
