/*
 * Exercises the scene kit's helpers for presses, rows, grids, cards and value rows against an
 * engine held by the fixture. The row test works on the placements as returned, while the grid and
 * value row tests ask RectLayout for the boxes that objects get on a canvas. Presses go through
 * UiSystem, and a Counter component on a host object adds up which bound operations ran. Each test
 * has a fresh fixture, so its world starts at 1920x1080 and counts from zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "scenes/kit/Button.h"
#include "scenes/kit/Panel.h"
#include "scenes/kit/Press.h"
#include "scenes/kit/Row.h"
#include "scenes/kit/Screen.h"
#include "scenes/kit/Values.h"
#include "tests/support/TestWorld.h"

namespace scenes {
namespace {

using engine::Anchor;
using engine::UiPlace;
using engine::Vec2;

// The target of the bound presses. It has one operation without an argument and one with, so both
// forms of bindPress are covered, and the total shows which of them ran.
class Counter : public engine::Component {
public:
    void bump() { ++count; }
    void add(int n) { count += n; }
    int count = 0;
};

class KitTest : public ::testing::Test {
protected:
    // The size is set before a test makes its canvas. The grid test compares boxes with 1920 and
    // 1080, so it depends on this size.
    KitTest() { w.engine().input().setScreenSize({1920, 1080}); }
    // Returns the result rather than checking it, because the card test expects Inactive from a
    // hidden button where the others expect Clicked.
    engine::PressResult press(engine::Button& b) {
        return engine::UiSystem::of(w.engine()).press(b);
    }
    testing_support::TestWorld w;
};

TEST_F(KitTest, APressCallsItsOperationOnlyWhileTheScriptLives) {
    engine::Canvas& canvas = kit::canvas(w.engine(), "Canvas");
    engine::GameObject& host = w.object("Host");
    Counter& counter = host.addComponent<Counter>();
    engine::Button& plain = kit::button(canvas, {"Plain", "ONE"}, UiPlace::centered({260, 110}));
    engine::Button& three =
        kit::button(canvas, {"Three", "THREE"}, UiPlace::centered({260, 110}, {0, 300}));
    kit::bindPress(plain, counter, &Counter::bump);
    // The 3 is stored with the binding and handed to add on a press. One press of each button
    // therefore gives 1 + 3 = 4, a total that neither binding reaches alone.
    kit::bindPress(three, counter, &Counter::add, 3);
    w.frame();

    ASSERT_EQ(press(plain), engine::PressResult::Clicked);
    ASSERT_EQ(press(three), engine::PressResult::Clicked);
    EXPECT_EQ(counter.count, 4);

    // The counter goes with its host, so both bindings now refer to a script that is gone. The
    // press must still report Clicked without calling into it. The counter reference is dead from
    // here on, which is why count is not read again.
    w.engine().destroyImmediate(host);
    w.frame();
    EXPECT_EQ(press(plain), engine::PressResult::Clicked) << "the button itself still works";
}

// A row keeps its buttons apart and inside its width, and every label on one line, however
// many buttons and however long their labels.
TEST_F(KitTest, RowSlotsNeverOverlapAndFitTheirLabels) {
    struct Case {
        const char* what;
        std::vector<std::string_view> labels;
        kit::RowSpec spec;
    };
    const Case cases[] = {
        {"short labels", {"RESUME", "RESTART", "HOME"}, {}},
        {"a long label", {"PLAY AGAIN", "HOME"}, {.maxWidth = 940}},
        {"too many for the width",
         {"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN"},
         {.maxWidth = 940}},
        {"a column",
         {"Play", "Spin Wheel", "Fortune Wheel"},
         {.slot = {640, 100}, .vertical = true}},
        {"pinned to a corner", {"A", "B"}, {.anchor = Anchor::TopLeft, .offset = {30, -30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<UiPlace> slots = kit::rowLayout(c.spec, c.labels);
        ASSERT_EQ(slots.size(), c.labels.size());
        // The two bounds start the wrong way round, so the first slot replaces both and the later
        // ones can only widen the span.
        float left = 1e9f, right = -1e9f;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const UiPlace& s = slots[i];
            // The anchor's point serves as the slot's pivot too, so an edge is the position less
            // the pivot's share of the size. With a pivot of 0.5, a slot 260 wide at x 0 starts at
            // -130 and ends at 130.
            const Vec2 pivot = UiPlace::point(c.spec.anchor);
            EXPECT_EQ(s.anchorMin, pivot);
            const float x0 = s.anchoredPosition.x - pivot.x * s.sizeDelta.x;
            const float y0 = s.anchoredPosition.y - pivot.y * s.sizeDelta.y;
            left = std::min(left, x0);
            right = std::max(right, x0 + s.sizeDelta.x);
            for (std::size_t k = i + 1; k < slots.size(); ++k) {
                const UiPlace& o = slots[k];
                const float ox = o.anchoredPosition.x - pivot.x * o.sizeDelta.x;
                const float oy = o.anchoredPosition.y - pivot.y * o.sizeDelta.y;
                // Being clear on one axis is enough, so the same test serves rows and columns.
                // Slots that merely touch count as apart.
                const bool apart = x0 + s.sizeDelta.x <= ox || ox + o.sizeDelta.x <= x0 ||
                                   y0 + s.sizeDelta.y <= oy || oy + o.sizeDelta.y <= y0;
                EXPECT_TRUE(apart) << c.labels[i] << " and " << c.labels[k];
            }
            // Takes the size the kit would choose for this label in this slot, then measures the
            // label at that size. Passing needs both a fit in the width and a size of at least 20,
            // so a row can't meet its width by making slots too narrow to read.
            const float size = kit::fittingTextSize(c.labels[i], s.sizeDelta.x, s.sizeDelta.y,
                                                    kit::ButtonTextSize);
            EXPECT_LE(kit::textWidth(c.labels[i], size), s.sizeDelta.x) << c.labels[i];
            EXPECT_GE(size, 20.0f) << c.labels[i] << " shrinks past reading";
        }
        // The span from the leftmost to the rightmost edge, gaps included, is held to maxWidth.
        // Columns are left out because their slots add up downwards. The 0.01 absorbs float
        // rounding.
        if (!c.spec.vertical) {
            EXPECT_LE(right - left, c.spec.maxWidth + 0.01f);
        }
    }
    // The corner row starts at its offset from the corner.
    const auto corner = kit::rowLayout({.anchor = Anchor::TopLeft, .offset = {30, -30}},
                                       std::vector<std::string_view>{"A", "B"});
    // Pivot and anchor are the same corner here, so the first slot's position is the offset
    // itself, whatever size the slot gets.
    EXPECT_FLOAT_EQ(corner[0].anchoredPosition.x, 30);
    EXPECT_FLOAT_EQ(corner[0].anchoredPosition.y, -30);
}

// Where a cell lands on a 1920x1080 canvas, as the layout computes it.
engine::UiBox onCanvas(engine::Engine& e, engine::Canvas& canvas, const UiPlace& place) {
    // RectLayout measures objects, not placements, so a temporary object carries the placement.
    // Its box is read before the object is destroyed, and destroying it at once keeps cells from
    // piling up on the shared canvas.
    engine::GameObject& o = engine::makeGroup(canvas, "Cell", place);
    const auto box = engine::RectLayout::boxOf(o);
    e.destroyImmediate(o);
    return box.value_or(engine::UiBox{});
}

TEST_F(KitTest, AGridFillsRowsLeftToRightAndCentresAShortLastRow) {
    engine::Canvas& canvas = kit::canvas(w.engine(), "Canvas");
    struct Case {
        const char* what;
        kit::GridSpec spec;
        int count;
    };
    const Case cases[] = {
        {"centred", {.cell = {200, 100}, .columns = 4, .gap = 20}, 10},
        {"from the top left", {.anchor = Anchor::TopLeft, .offset = {40, -40}, .columns = 3}, 7},
        {"one column", {.anchor = Anchor::Bottom, .offset = {0, 30}, .columns = 1}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto places = kit::gridLayout(c.spec, c.count);
        ASSERT_EQ(places.size(), std::size_t(c.count));
        std::vector<engine::UiBox> boxes;
        for (const UiPlace& p : places) boxes.push_back(onCanvas(w.engine(), canvas, p));
        // With fewer cells than columns the first row is only as long as the count. Capping the
        // number here keeps boxes[columns - 1] inside the list.
        const int columns = std::min(c.spec.columns, c.count);
        for (int i = 0; i < c.count; ++i) {
            const engine::UiBox& b = boxes[i];
            EXPECT_NEAR(b.size.x, c.spec.cell.x, 0.01f);
            // Boxes are in screen coordinates with y growing downwards, so top is the smaller
            // value and bottom the larger.
            EXPECT_TRUE(b.left() >= 0 && b.top() >= 0 && b.right() <= 1920 && b.bottom() <= 1080);
            if (i % columns) {  // beside the one before, a gap to its right, on its line
                EXPECT_NEAR(b.left() - boxes[i - 1].right(), c.spec.gap, 0.01f) << i;
                EXPECT_NEAR(b.top(), boxes[i - 1].top(), 0.01f) << i;
            } else if (i) {  // a new row below the last
                EXPECT_NEAR(b.top() - boxes[i - columns].bottom(), c.spec.gap, 0.01f) << i;
            }
        }
        // The first and a short last row share one middle.
        const auto& last = boxes.back();
        // Integer division rounds down to the start of the last row. For 10 cells in 4 columns, 9
        // / 4 * 4 = 8, so the last row is cells 8 and 9.
        const auto& lastRowFirst = boxes[(c.count - 1) / columns * columns];
        const float firstMiddle = (boxes[0].left() + boxes[columns - 1].right()) / 2;
        // Compares the middle of the last row with that of the first. In the ten-cell case, cells
        // 8 and 9 must centre under cells 0 to 3 instead of starting at the left edge.
        EXPECT_NEAR((lastRowFirst.left() + last.right()) / 2, firstMiddle, 0.01f);
    }
    const auto corner = kit::gridLayout({.anchor = Anchor::TopLeft, .offset = {40, -40}}, 2);
    const engine::UiBox first = onCanvas(w.engine(), canvas, corner[0]);
    // Placement offsets count y upwards and boxes count it downwards, so an offset of -40 from the
    // top left corner becomes a top of 40.
    EXPECT_NEAR(first.left(), 40, 0.01f);
    EXPECT_NEAR(first.top(), 40, 0.01f);
    // A count of zero must give an empty list, even with a default spec.
    EXPECT_TRUE(kit::gridLayout({}, 0).empty());
}

TEST_F(KitTest, AButtonLabelShrinksToStayOnOneLine) {
    engine::Canvas& canvas = kit::canvas(w.engine(), "Canvas");
    engine::Button& roomy = kit::button(canvas, {"Roomy", "GO"}, UiPlace::centered({400, 110}));
    engine::Button& tight =
        kit::button(canvas, {"Tight", "PLAY AGAIN"}, UiPlace::centered({200, 110}));
    // A label that fits keeps the standard size exactly; shrinking is only for labels that need
    // it.
    EXPECT_FLOAT_EQ(engine::buttonLabel(roomy)->fontSize(), kit::ButtonTextSize);
    const float size = engine::buttonLabel(tight)->fontSize();
    EXPECT_LT(size, kit::ButtonTextSize);
    // The button is 200 wide, so the shrunken label must measure no more than that at the size it
    // was given.
    EXPECT_LE(kit::textWidth("PLAY AGAIN", size), 200);
    // The tagged string has nine characters but shows two. Measuring below the four letters of
    // OKOK means the tags add no width.
    EXPECT_LT(kit::textWidth("<b>OK</b>", 40), kit::textWidth("OKOK", 40)) << "markup is free";
}

TEST_F(KitTest, ACardStartsHiddenWithItsButtonsOnTheCard) {
    engine::Canvas& canvas = kit::canvas(w.engine(), "Canvas");
    engine::GameObject& host = w.object("Host");
    Counter& counter = host.addComponent<Counter>();
    const kit::Card c = kit::card(canvas, {.name = "panelTest", .title = "T", .text = "text"});
    const kit::Press<Counter> buttons[] = {
        {.name = "Btn_Bump", .label = "BUMP", .operation = &Counter::bump}};
    const auto made = kit::cardButtons(c, counter, buttons);
    ASSERT_EQ(made.size(), 1u);
    // The path fixes the hierarchy: the cover carries the card's name, the Card object lies below
    // it, and the buttons belong to Card. Hiding the cover therefore hides them too.
    EXPECT_EQ(&made[0]->gameObject(), w.engine().find("Canvas/panelTest/Card/Btn_Bump"));
    EXPECT_FALSE(c.cover->activeSelf());
    // The refused press must not run the operation either. The final count of 1 confirms it, since
    // a leaked call here would make it 2.
    EXPECT_EQ(press(*made[0]), engine::PressResult::Inactive);
    c.cover->setActive(true);
    w.frame();
    EXPECT_EQ(press(*made[0]), engine::PressResult::Clicked);
    EXPECT_EQ(counter.count, 1);
}

// A settings or stats row: the caption on the left, what it reads or sets on the right, and
// neither running into the other at the smallest and the tallest screens.
TEST_F(KitTest, ValueRowsKeepTheirCaptionBesideWhatTheyShow) {
    engine::Canvas& canvas = kit::canvas(w.engine(), "Canvas");
    // Rows are 80 high and placed 100 apart, which leaves 20 between neighbours.
    const auto row = [](float y) { return UiPlace::centered({900, 80}, {0, y}); };
    engine::Slider& music = kit::sliderRow(
        canvas, {.name = "Music", .caption = "Music", .place = row(200), .value = 0.25f});
    engine::TextLabel& coins = kit::labelledValue(canvas, {.name = "Coins",
                                                           .caption = "Coins",
                                                           .valueName = "txtCoins",
                                                           .value = "480",
                                                           .place = row(100)});
    engine::Image& speed = kit::statBar(canvas, {.name = "Speed",
                                                 .caption = "Top speed",
                                                 .fillName = "fillSpeed",
                                                 .fraction = 0.6f,
                                                 .place = row(0)});
    EXPECT_FLOAT_EQ(music.value(), 0.25f);
    EXPECT_EQ(coins.text(), "480");
    // The returned label sits on the object named by valueName, directly under the row, so a
    // script can find it by that path.
    EXPECT_EQ(&coins.gameObject(), w.engine().find("Canvas/Coins/txtCoins"));
    EXPECT_FLOAT_EQ(speed.fillAmount(), 0.6f);
    // The bar only displays a value, so it must not take touches.
    EXPECT_FALSE(speed.raycastTarget());

    // The rows are built once and only the screen changes, so the boxes read below must follow the
    // new size without a rebuild.
    for (const Vec2 screen : {Vec2{800, 450}, Vec2{1080, 1920}}) {
        w.engine().input().setScreenSize(screen);
        for (const char* name : {"Music", "Coins", "Speed"}) {
            SCOPED_TRACE(name);
            engine::GameObject* group = w.engine().find(std::string("Canvas/") + name);
            ASSERT_NE(group, nullptr);
            const auto whole = engine::RectLayout::boxOf(*group);
            const auto caption = engine::RectLayout::boxOf(*group->find("Caption"));
            ASSERT_TRUE(whole && caption);
            // Whatever stands beside the caption is checked, whether slider, label or bar. It must
            // begin at or after the caption's right edge, end within the row and take more than
            // 40% of the row's width; in a row 900 wide that is over 360.
            for (engine::GameObject* part : group->children()) {
                if (part->name() == "Caption") continue;
                const auto box = engine::RectLayout::boxOf(*part);
                ASSERT_TRUE(box);
                EXPECT_GE(box->left(), caption->right()) << part->name();
                EXPECT_LE(box->right(), whole->right() + 0.01f) << part->name();
                EXPECT_GT(box->size.x, whole->size.x * 0.4f) << part->name();
            }
        }
    }
}

}  // namespace
}  // namespace scenes
