/*
 * Checks that an on-screen stick turns one finger's drag into a tilt and passes it to the walker.
 * The finger that pressed owns the stick until it lifts or the controls are hidden, and either of
 * these sets the walker's stick back to zero.
 */
#include "packages/character/StickInput.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "packages/character/Walker.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

TEST(StickInput, DragFromThePressTiltsTheWalkersStickUntilLifted) {
    testing_support::TestWorld w;
    auto& walker = w.object("Player").addComponent<character::Walker>();
    auto& stick = w.object("Stick").addComponent<character::StickInput>();
    stick.setWalker(&walker);
    stick.range = 100;

    stick.onPointerDown(PointerEvent{{300, 500}, 7});
    EXPECT_TRUE(stick.held());
    struct Case {
        Vec2 finger;
        Vec2 value;
    };
    // The tilt is the distance from the press at (300, 500) divided by the range, with y flipped
    // because screen y grows downwards. For (240, 580) that is -60/100 and -80/100, exactly length
    // 1.
    const Case cases[] = {
        {{300, 450}, {0, 0.5f}},  // up the screen is forward
        {{350, 500}, {0.5f, 0}},  // right
        {{300, 800}, {0, -1}},    // beyond the range: full tilt
        {{300 - 60, 580}, {-0.6f, -0.8f}},
    };
    for (const Case& c : cases) {
        w.engine().input().queuePointer(PointerAction::Move, c.finger, 7);
        // Queued after finger 7's move, so it would overwrite the tilt if finger ids were ignored.
        w.engine().input().queuePointer(PointerAction::Move, {0, 0}, 3);  // another finger
        w.frame();
        EXPECT_NEAR(stick.value().x, c.value.x, 1e-4);
        EXPECT_NEAR(stick.value().y, c.value.y, 1e-4);
        EXPECT_EQ(walker.stick(), stick.value());
    }

    stick.onPointerUp(PointerEvent{{0, 0}, 3});  // a different finger lifting
    EXPECT_TRUE(stick.held());
    stick.onPointerUp(PointerEvent{{0, 0}, 7});
    EXPECT_FALSE(stick.held());
    EXPECT_EQ(walker.stick(), Vec2{});
}

TEST(StickInput, HidingTheControlsLetsGo) {
    testing_support::TestWorld w;
    auto& walker = w.object("Player").addComponent<character::Walker>();
    auto& stick = w.object("Stick").addComponent<character::StickInput>();
    stick.setWalker(&walker);
    stick.onPointerDown(PointerEvent{{0, 0}, 0});
    stick.drag({0, -80});
    EXPECT_EQ(walker.stick(), (Vec2{0, 1}));
    stick.gameObject().setActive(false);
    // Without this reset the walker would keep walking with no finger on the stick.
    EXPECT_EQ(walker.stick(), Vec2{});
    EXPECT_FALSE(stick.held());
}

}  // namespace
