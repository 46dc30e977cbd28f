// The UI as a player sees it: renders of a few widgets over a world without a camera (black).
#include <gtest/gtest.h>

#include "app/window/GlOffscreenRenderer.h"
#include "app/window/RgbaImage.h"
#include "app/window/GlUiPainter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

namespace {

using app::RgbaImage;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Vec2;

class UiPainterTest : public ::testing::Test {
protected:
    UiPainterTest() {
        w.engine().input().setScreenSize({1920, 1080});  // one canvas unit is one pixel
        canvas = &w.object("Canvas");
        canvas->addComponent<engine::Canvas>();
    }

    // A white element of 400 x 200 around a point given from the screen's centre (y up).
    Image& element(const char* name, Vec2 offset, const char* sprite = "") {
        GameObject& o = w.object(name, canvas);
        o.addComponent<engine::RectLayout>(engine::UiPlace::centered({400, 200}, offset));
        return o.addComponent<Image>(sprite);
    }
    RgbaImage frame() { return renderer.render(w.engine()); }
    // Brightness at a point given like the offsets, in the element's own fractions.
    static int at(const RgbaImage& img, Vec2 offset, float fx, float fy) {
        const int x = static_cast<int>(960 + offset.x - 200 + fx * 400);
        const int y = static_cast<int>(540 - offset.y + 100 - fy * 200);
        const auto p = img.at(x, y);
        return p.r + p.g + p.b;
    }

    testing_support::TestWorld w;
    GameObject* canvas = nullptr;
    app::GlOffscreenRenderer renderer{w.log()};
};

TEST_F(UiPainterTest, FillAmountsShowAsBarsAndPies) {
    Image& bar = element("Fuel", {-450, 200});
    bar.setFillMethod(engine::FillMethod::Horizontal);
    bar.setFillAmount(0.4f);
    Image& pie = element("Timer", {450, 200});
    pie.setFillMethod(engine::FillMethod::Radial360);
    pie.setFillAmount(0.25f);  // a quarter turn from the bottom, clockwise: the lower left
    const RgbaImage img = frame();
    EXPECT_GT(at(img, {-450, 200}, 0.2f, 0.5f), 700);
    EXPECT_EQ(at(img, {-450, 200}, 0.6f, 0.5f), 0);
    EXPECT_GT(at(img, {450, 200}, 0.2f, 0.3f), 700);
    EXPECT_EQ(at(img, {450, 200}, 0.8f, 0.3f), 0);
    EXPECT_EQ(at(img, {450, 200}, 0.2f, 0.8f), 0);
}

TEST_F(UiPainterTest, RoundSpritesAreEllipses) {
    element("Knob", {0, -200}, "slider_knob");
    const RgbaImage img = frame();
    EXPECT_GT(at(img, {0, -200}, 0.5f, 0.5f), 700);
    EXPECT_EQ(at(img, {0, -200}, 0.03f, 0.05f), 0);  // the corner stays empty
    EXPECT_TRUE(app::GlUiPainter::roundSprite("Circle"));
    EXPECT_FALSE(app::GlUiPainter::roundSprite("background"));
}

TEST_F(UiPainterTest, ButtonsShowTheirNormalPressedAndDisabledLooks) {
    Image& normal = element("Normal", {-450, -200});
    normal.gameObject().addComponent<engine::Button>();
    Image& pressed = element("Pressed", {0, -200});
    pressed.gameObject().addComponent<engine::Button>();
    Image& disabled = element("Disabled", {450, -200});
    disabled.gameObject().addComponent<engine::Button>().setInteractable(false);
    engine::UiSystem::of(w.engine()).pointerDown(pressed.gameObject());
    const RgbaImage img = frame();
    const int n = at(img, {-450, -200}, 0.5f, 0.5f), p = at(img, {0, -200}, 0.5f, 0.5f),
              d = at(img, {450, -200}, 0.5f, 0.5f);
    EXPECT_GT(n, p);
    EXPECT_GT(p, d);  // the disabled look is also faded
    EXPECT_GT(d, 0);
}

TEST_F(UiPainterTest, CanvasGroupsFadeAndDisabledCanvasesHide) {
    Image& faded = element("Faded", {-450, 200});
    faded.gameObject().addComponent<engine::CanvasGroup>().setAlpha(0.5f);
    const RgbaImage half = frame();
    EXPECT_NEAR(at(half, {-450, 200}, 0.5f, 0.5f), 3 * 128, 6);
    canvas->getComponent<engine::Canvas>()->setEnabled(false);
    const RgbaImage none = frame();
    EXPECT_EQ(at(none, {-450, 200}, 0.5f, 0.5f), 0);
}

// Opaque fills go out unblended in runs of their own; the runs keep the order of the UI.
TEST_F(UiPainterTest, OpaqueAndSeeThroughLayersStackInTheirOrder) {
    element("Under", {0, 0}).setColor({1, 0, 0, 1});          // x -200..200
    element("Veil", {100, 0}).setColor({1, 1, 1, 0.5f});      // x -100..300
    element("Over", {200, 0}).setColor({0, 0, 1, 1});         // x 0..400
    element("Tint", {600, 0}).setColor({0, 1, 0, 0.5f});      // x 400..800, over nothing
    const RgbaImage img = frame();
    struct Case {
        int x;
        int r, g, b;
    };
    for (const Case c : {Case{-150, 255, 0, 0}, Case{-50, 255, 128, 128}, Case{100, 0, 0, 255},
                         Case{350, 0, 0, 255}, Case{600, 0, 128, 0}}) {
        const auto p = img.at(960 + c.x, 540);
        EXPECT_NEAR(p.r, c.r, 3) << c.x;
        EXPECT_NEAR(p.g, c.g, 3) << c.x;
        EXPECT_NEAR(p.b, c.b, 3) << c.x;
    }
}

}  // namespace
