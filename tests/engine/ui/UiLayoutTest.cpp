/*
 * Checks where UI elements end up on the screen for different screen sizes, canvas scale modes,
 * parents and transforms. The fixture holds one canvas; a test sets the screen size, places
 * elements and asks RectLayout for the resulting box, with no frame run in between. Placement
 * offsets are in canvas units and count upwards, while boxes are in screen pixels and count
 * downwards from the top left. Going back from a screen position to a layout position is covered
 * as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Readings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiBuilder.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// In screen pixels, with top measured downwards from the upper edge of the screen.
struct Rect {
    float left, top, width, height;
};

// The fatal check leaves only this helper, before the empty box would be read; the calling test
// goes on. That is why each message carries the name of its case.
void expectBox(const std::optional<UiBox>& box, Rect r, const std::string& what) {
    ASSERT_TRUE(box.has_value()) << what;
    EXPECT_NEAR(box->left(), r.left, 0.01f) << what;
    EXPECT_NEAR(box->top(), r.top, 0.01f) << what;
    EXPECT_NEAR(box->size.x, r.width, 0.01f) << what;
    EXPECT_NEAR(box->size.y, r.height, 0.01f) << what;
}

class UiLayoutTest : public ::testing::Test {
protected:
    // Layouts are computed from the size set here, so a new size shows in the next box that is
    // asked for.
    void screen(float w, float h) { world.engine().input().setScreenSize({w, h}); }
    // Without a parent the element goes directly on the canvas.
    GameObject& placed(const UiPlace& place, GameObject* parent = nullptr) {
        return makeGroup(parent ? *parent : canvas.gameObject(), "E", place);
    }

    // The world must be declared before the canvas, because members are initialised in this order
    // and the canvas is created in the world's engine.
    testing_support::TestWorld world;
    Canvas& canvas = makeCanvas(world.engine(), "Canvas");
};

struct PlaceCase {
    const char* name;
    UiPlace place;
    Rect at1080;  // on 1920x1080, the reference resolution
    Rect at450;   // on 800x450, the same shape at 5/12 of the size
};

TEST_F(UiLayoutTest, ElementsKeepTheirPlaceAcrossScreenSizes) {
    // 450/1080 is the same 5/12, so width and height agree on the scale and every length shrinks
    // by k.
    const float k = 800.0f / 1920.0f;
    // Bottom right, for example: 1920 - 10 - 300 = 1610 and 1080 - 10 - 150 = 920. The margins of
    // the stretched case run left, right, top, bottom, which leaves 1920 - 150 = 1770 by 1080 - 50
    // = 1030.
    const PlaceCase cases[] = {
        {"top left corner",
         UiPlace::at(Anchor::TopLeft, {200, 100}, {20, -20}),
         {20, 20, 200, 100},
         {20 * k, 20 * k, 200 * k, 100 * k}},
        {"bottom right corner",
         UiPlace::at(Anchor::BottomRight, {300, 150}, {-10, 10}),
         {1610, 920, 300, 150},
         {800 - 310 * k, 450 - 160 * k, 300 * k, 150 * k}},
        {"centre, raised",
         UiPlace::centered({400, 200}, {0, 100}),
         {760, 340, 400, 200},
         {760 * k, 340 * k, 400 * k, 200 * k}},
        {"full screen", UiPlace::fill(), {0, 0, 1920, 1080}, {0, 0, 800, 450}},
        {"stretched with margins",
         UiPlace::stretch(100, 50, 20, 30),
         {100, 20, 1770, 1030},
         {100 * k, 20 * k, 1770 * k, 1030 * k}},
        {"top band", UiPlace::topBand(120), {0, 0, 1920, 120}, {0, 0, 800, 120 * k}},
        {"left half", UiPlace::span({0, 0}, {0.5f, 1}), {0, 0, 960, 1080}, {0, 0, 400, 450}},
    };
    for (const PlaceCase& c : cases) {
        // One element is measured at both sizes, so its box has to follow the screen without being
        // placed again.
        GameObject& e = placed(c.place);
        screen(1920, 1080);
        expectBox(RectLayout::boxOf(e), c.at1080, std::string(c.name) + " at 1920x1080");
        screen(800, 450);
        expectBox(RectLayout::boxOf(e), c.at450, std::string(c.name) + " at 800x450");
    }
}

TEST_F(UiLayoutTest, ElementsPublishTheirCentreOnScreen) {
    screen(800, 450);
    const float k = 800.0f / 1920.0f;
    Readings placedReadings;
    placed(UiPlace::at(Anchor::BottomRight, {300, 150}, {-10, 10})).publishReadings(placedReadings);
    // The centre lies 10 + 300/2 = 160 units from the right edge and 10 + 150/2 = 85 from the
    // bottom. A missing reading turns into -1, which fails the comparison.
    EXPECT_NEAR(placedReadings.find("screen.x").value_or(-1), 800 - 160 * k, 0.01);
    EXPECT_NEAR(placedReadings.find("screen.y").value_or(-1), 450 - 85 * k, 0.01);
    // Off every canvas an element has no place on the screen.
    GameObject& loose = world.object("Loose");
    loose.addComponent<RectLayout>();
    Readings looseReadings;
    loose.publishReadings(looseReadings);
    EXPECT_FALSE(looseReadings.find("screen.x"));
}

TEST_F(UiLayoutTest, OtherAspectRatiosBlendWidthAndHeight) {
    screen(800, 600);
    const float s = canvas.scaleFactor();
    // By default the scale is the geometric mean of both ratios: 0.417 for the width and 0.556 for
    // the height give about 0.481.
    EXPECT_NEAR(s, std::sqrt((800.0f / 1920) * (600.0f / 1080)), 1e-5f);
    // Corners stay in their corners, stretched panels still cover the screen.
    expectBox(RectLayout::boxOf(placed(UiPlace::at(Anchor::TopLeft, {200, 100}, {20, -20}))),
              {20 * s, 20 * s, 200 * s, 100 * s}, "top left");
    expectBox(RectLayout::boxOf(placed(UiPlace::at(Anchor::BottomRight, {300, 150}, {-10, 10}))),
              {800 - 310 * s, 600 - 160 * s, 300 * s, 150 * s}, "bottom right");
    expectBox(RectLayout::boxOf(placed(UiPlace::fill())), {0, 0, 800, 600}, "fill");

    // A match value of 0 follows the width alone, so the height of 600 no longer counts.
    canvas.setMatchWidthOrHeight(0);
    EXPECT_NEAR(canvas.scaleFactor(), 800.0f / 1920, 1e-5f);
    canvas.setScaleMode(CanvasScaleMode::ConstantPixelSize);
    EXPECT_EQ(canvas.scaleFactor(), 1.0f);
}

TEST_F(UiLayoutTest, AFittedCanvasHoldsTheWholeReferenceAtEveryAspect) {
    // Fitting takes the smaller of the two ratios. At 2400x1080 they are 1.25 and 1, so the scale
    // is 1; at 1024x768 they are 0.533 and 0.711, so the width decides.
    canvas.setScaleMode(CanvasScaleMode::ScaleToFit);
    struct Case {
        float w, h, scale;
    };
    for (const Case c :
         {Case{1920, 1080, 1}, Case{800, 450, 800.0f / 1920}, Case{1080, 1920, 1080.0f / 1920},
          Case{2400, 1080, 1}, Case{1024, 768, 1024.0f / 1920}}) {
        screen(c.w, c.h);
        SCOPED_TRACE(std::to_string(int(c.w)) + "x" + std::to_string(int(c.h)));
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f);
        const auto box = RectLayout::boxOf(placed(UiPlace::fill()));
        ASSERT_TRUE(box.has_value());
        // Dividing by the scale gives canvas units. At 1080x1920 the scale is 0.5625, so the
        // canvas measures 1920 by about 3413 units: the reference fits and the extra room is in
        // the height.
        EXPECT_GE(box->size.x / c.scale, 1920 - 0.01f);
        EXPECT_GE(box->size.y / c.scale, 1080 - 0.01f);
    }
}

TEST_F(UiLayoutTest, AZeroScreenNeverCollapsesTheCanvas) {
    screen(0, 0);
    // Even on a 0x0 screen the box must have a positive, finite width.
    const auto box = RectLayout::boxOf(placed(UiPlace::fill()));
    ASSERT_TRUE(box);
    EXPECT_GT(box->size.x, 0);
    EXPECT_TRUE(std::isfinite(box->size.x));
}

TEST_F(UiLayoutTest, ChildrenAreLaidOutInTheirParentsRectangle) {
    screen(1920, 1080);
    GameObject& panel = placed(UiPlace::stretch(100, 100, 200, 200));  // 1720 x 680 at (100,200)
    GameObject& close = placed(UiPlace::at(Anchor::TopRight, {80, 80}, {-10, -10}), &panel);
    // The panel's right edge is at 1920 - 100 = 1820. Taking off the margin of 10 and the width of
    // 80 puts the button at 1730, and its top is 10 below the panel's top at 200.
    expectBox(RectLayout::boxOf(close), {1920 - 100 - 90, 200 + 10, 80, 80}, "close button");
    // An object without a layout covers its parent.
    GameObject& bare = world.engine().createObject("Bare", &panel);
    expectBox(RectLayout::boxOf(bare), {100, 200, 1720, 680}, "bare child");
    // Objects off any canvas have no place on screen.
    EXPECT_FALSE(RectLayout::boxOf(world.object("World")).has_value());
}

TEST_F(UiLayoutTest, TransformScaleAndRotationTurnAboutThePivot) {
    screen(1920, 1080);
    GameObject& e = placed(UiPlace::at(Anchor::BottomLeft, {200, 100}, {100, 100}));
    // Pivot at the bottom left corner, which is (100, 980) on screen.
    e.transform().setLocalScale({2, 2, 1});
    // The pivot corner stays at (100, 980) while the size doubles to 400x200, so the box grows up
    // and to the right and its top moves to 980 - 200 = 780.
    expectBox(RectLayout::boxOf(e), {100, 780, 400, 200}, "scaled");

    e.transform().setLocalScale({1, 1, 1});
    e.transform().setLocalEulerAngles({0, 0, 90});  // counter-clockwise: now it stands up-left
    const auto box = RectLayout::boxOf(e);
    ASSERT_TRUE(box);
    // Screen y points down, so a counter-clockwise turn of 90 reads as -90 here. The width of 200
    // now runs upwards and the height of 100 to the left, which puts the centre 50 left of the
    // pivot and 100 above it. The turned element covers x 0 to 100 and y 780 to 980.
    EXPECT_NEAR(box->angle, -90, 1e-3f);
    EXPECT_NEAR(box->center.x, 100 - 50, 0.01f);
    EXPECT_NEAR(box->center.y, 980 - 100, 0.01f);
    EXPECT_TRUE(box->contains({60, 800}));
    EXPECT_FALSE(box->contains({150, 950}));  // where it lay before turning

    // A child turns with its parent.
    GameObject& child = placed(UiPlace::at(Anchor::BottomRight, {10, 10}), &e);
    // The parent's bottom right corner lay 200 to the right of the pivot and is now 200 above it,
    // at (100, 780). The child hangs on that corner, and the screen position is the child's pivot,
    // not its centre, which would be 5 pixels off on each axis.
    const auto c = child.getComponent<RectLayout>()->screenPosition();
    ASSERT_TRUE(c);
    EXPECT_NEAR(c->x, 100, 0.01f);
    EXPECT_NEAR(c->y, 780, 0.01f);
}

TEST_F(UiLayoutTest, ScreenPositionRoundTripsThroughTheLayout) {
    screen(800, 450);
    GameObject& panel = placed(UiPlace::stretch(40, 0, 0, 0));
    panel.transform().setLocalScale({0.5f, 0.5f, 1});
    GameObject& coin = placed(UiPlace::at(Anchor::TopLeft, {50, 50}), &panel);
    RectLayout& layout = *coin.getComponent<RectLayout>();
    // To reach this point the layout has to undo both the canvas scale of 5/12 and the panel's
    // scale of 0.5, so one screen pixel corresponds to 4.8 units of the coin's own offset.
    ASSERT_TRUE(layout.setScreenPosition({123, 321}));
    const auto at = layout.screenPosition();
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, 123, 0.01f);
    EXPECT_NEAR(at->y, 321, 0.01f);
}

}  // namespace
