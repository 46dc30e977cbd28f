// Headless renders of a small street: what the camera says must be where the picture has it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/window/GlFramePainter.h"
#include "app/window/GlOffscreenRenderer.h"
#include "app/window/RgbaImage.h"
#include "app/window/ViewProjection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ColorClamp.h"
#include "engine/render/DebugLines.h"
#include "engine/render/RadialBlur.h"
#include "engine/render/WaterRipple.h"
#include "engine/render/Material.h"
#include "engine/render/Shape.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/TestWorld.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

using app::RgbaImage;
using engine::Color;
using engine::GameObject;
using engine::Quat;
using engine::Shape;
using engine::ShapeKind;
using engine::Vec2;
using engine::Vec3;

// Fully lit this is about 217, 26, 26 in bytes, so red is eight times green and blue. The colour
// tests compare channels with each other, so they hold under shading as long as enough light is
// left.
constexpr Color CarRed{0.85f, 0.1f, 0.1f, 1};
constexpr Color Grass{0.2f, 0.6f, 0.2f, 1};

// gtest builds a fresh fixture per test, so a test may move the car, change the camera or switch a
// material without undoing it. The usual path is render() for the picture, onScreen() to turn a
// world point into a pixel position, at() to read it, and a colour predicate to judge it.
class RenderScene : public ::testing::Test {
protected:
    // The camera stands 12 behind the origin, 3 up, looking along +Z and tilted 10 degrees down.
    // It therefore faces the car's rear, which is at z = -2. Test points are chosen for this pose,
    // so moving the camera means working them out again.
    RenderScene() {
        GameObject& cam = w.object("Main Camera");
        camera = &cam.addComponent<engine::Camera>();
        cam.transform().setPosition({0, 3, -12});
        cam.transform().setRotation(Quat::euler(10, 0, 0));

        w.object("Ground").addComponent<Shape>(ShapeKind::Plane, Vec3{400, 0, 400}, Grass);
        buildCar();
        buildHud();
    }

    // Position and angles are local to the car, because the part is made as its child. Moving the
    // car object carries its parts along, which the shadow test relies on.
    void part(GameObject& car, const char* name, ShapeKind kind, Vec3 size, Vec3 at, Color c,
              std::shared_ptr<engine::Material> m = nullptr, Vec3 euler = {}) {
        GameObject& o = w.object(name, &car);
        o.transform().setLocalPosition(at);
        o.transform().setLocalEulerAngles(euler);
        o.addComponent<Shape>(kind, size, c, std::move(m));
    }

    void buildCar() {
        GameObject& car = w.object("Car");
        part(car, "Body", ShapeKind::Box, {1.8f, 0.6f, 4}, {0, 0.65f, 0}, CarRed);
        part(car, "Cabin", ShapeKind::Box, {1.5f, 0.5f, 2}, {0, 1.2f, -0.2f},
             {0.2f, 0.25f, 0.3f, 1});
        // The 90 degree turn about Z lays the cylinder's axis across the car. With a centre 0.35
        // up and a width of 0.7, the wheel just reaches the ground at y = 0.
        for (float x : {-0.95f, 0.95f})
            for (float z : {-1.3f, 1.3f})
                part(car, "Wheel", ShapeKind::Cylinder, {0.7f, 0.3f, 0.7f}, {x, 0.35f, z},
                     {0.08f, 0.08f, 0.08f, 1}, nullptr, {0, 0, 90});
        // Both lights share this one material, so a single enableKeyword() on it switches the
        // pair. The emission colour set here does not show until that keyword is on.
        brake = engine::Material::create("carBrake", {0.35f, 0.02f, 0.02f, 1});
        brake->setEmissionColour({1, 0.15f, 0.1f, 1});
        // The lights run from z = -2.045 to -1.995 while the body ends at -2, so they stick out
        // 0.045 towards the camera and are not buried in the body.
        for (float x : {-0.6f, 0.6f})
            part(car, "BrakeLight", ShapeKind::Box, {0.45f, 0.25f, 0.05f}, {x, 0.75f, -2.02f},
                 Color::white(), brake);
    }

    void buildHud() {
        GameObject& canvas = w.object("Canvas");
        canvas.addComponent<engine::Canvas>();
        GameObject& panel = w.object("SpeedPanel", &canvas);
        panel.addComponent<engine::RectLayout>(
            engine::UiPlace::at(engine::Anchor::BottomRight, {420, 140}, {-30, 30}));
        // Dark and 90% opaque: even pure white behind it comes through as roughly 50 per channel,
        // far below the 200 that brightPixelsInLabel() counts. Raising the colour or lowering the
        // alpha would spoil that count.
        panel.addComponent<engine::Image>().setColor({0.05f, 0.05f, 0.1f, 0.9f});
        GameObject& text = w.object("txtSpeed", &panel);
        // Filling the panel makes the label's box the panel's box, so the pixel count covers the
        // panel and not just the glyphs.
        text.addComponent<engine::RectLayout>(engine::UiPlace::fill());
        label = &text.addComponent<engine::TextLabel>("<b>88</b> km/h");
        label->setFontSize(72);
        label->setColor(Color::white());
    }

    // The renderer takes no size of its own, so the picture size goes in through the input's
    // screen size first. No world frame is advanced here, so two calls in a row show the same
    // moment apart from what the test changed between them.
    RgbaImage render(int width, int height) {
        w.engine().input().setScreenSize({float(width), float(height)});
        return renderer.render(w.engine());
    }

    // Where the camera puts a world point on a picture of that size.
    Vec2 onScreen(Vec3 world, const RgbaImage& img) const {
        // The pose and clip planes are read from the live camera, not from the picture. Ask for a
        // point while the camera is still as it was when the picture was rendered.
        const GameObject& eye = camera->gameObject();
        const app::ViewProjection vp(
            {eye.transform().position(), eye.transform().rotation(), camera->fieldOfView(),
             camera->nearClipPlane(), camera->farClipPlane()},
            float(img.width), float(img.height));
        const auto p = vp.worldToScreen(world);
        // A point that cannot be projected fails the test but lets it go on with (0, 0). A fatal
        // ASSERT is not possible here, as gtest allows it only in functions returning void.
        EXPECT_TRUE(p.has_value());
        return p.value_or(Vec2{});
    }

    // Truncates to a whole pixel and clamps to the border: x = 803.7 on an 800 wide picture reads
    // column 799. A point off the picture thus gives an edge colour instead of an access out of
    // range.
    static RgbaImage::Pixel at(const RgbaImage& img, Vec2 p) {
        return img.at(std::clamp(int(p.x), 0, img.width - 1),
                      std::clamp(int(p.y), 0, img.height - 1));
    }
    // Unshaded CarRed gives 217 > 120 and 217 > 52. The first condition keeps out near-black
    // pixels, where a tiny red excess would already meet the ratios.
    static bool reddish(RgbaImage::Pixel p) { return p.r > 120 && p.r > 2 * p.g && p.r > 2 * p.b; }
    static bool greenish(RgbaImage::Pixel p) { return p.g > p.r + 20 && p.g > p.b + 20; }
    // Blue may equal green but must beat red by more than 20, so grey haze and the green ground do
    // not pass.
    static bool skyish(RgbaImage::Pixel p) { return p.b > p.r + 20 && p.b >= p.g; }

    // The box comes from the layout as it stands now, so the picture passed in must have the
    // current screen size. Rows run from top() to bottom(), so y grows downwards as in the
    // picture, and parts of the box outside the picture are skipped.
    int brightPixelsInLabel(const RgbaImage& img) const {
        const auto box = label->gameObject().getComponent<engine::RectLayout>()->screenBox();
        EXPECT_TRUE(box.has_value());
        int n = 0;
        for (int y = int(box->top()); y < int(box->bottom()); ++y)
            for (int x = int(box->left()); x < int(box->right()); ++x)
                if (x >= 0 && y >= 0 && x < img.width && y < img.height) {
                    const auto p = img.at(x, y);
                    if (p.r > 200 && p.g > 200 && p.b > 200) ++n;
                }
        return n;
    }

    testing_support::TestWorld w;
    engine::Camera* camera = nullptr;
    engine::TextLabel* label = nullptr;
    std::shared_ptr<engine::Material> brake;
    // Declared after the world because it is built from the world's log: members are initialised
    // in this order and destroyed in reverse, so the log outlives the renderer.
    app::GlOffscreenRenderer renderer{w.log()};
};

TEST_F(RenderScene, SkyGroundCarAndHudAreWhereTheCameraAndLayoutSayAtEverySize) {
    // Three sizes of the same 16:9 shape: the expected points are recomputed from the picture's
    // size each time, so nothing is tied to one resolution.
    for (const Vec2 size : {Vec2{800, 450}, Vec2{1280, 720}, Vec2{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        const RgbaImage img = render(int(size.x), int(size.y));
        // Fatal, because the samples below are placed using the picture's own size and would mean
        // little if that were wrong.
        ASSERT_EQ(img.width, int(size.x));
        ASSERT_EQ(img.height, int(size.y));

        // Takes one pixel in seven both ways, 115 x 65 samples at 800 x 450, and packs red, green
        // and blue into one 24-bit key. The set's size is then the number of distinct colours; a
        // flat fill would give 1.
        std::set<std::uint32_t> colours;
        for (int y = 0; y < img.height; y += 7)
            for (int x = 0; x < img.width; x += 7) {
                const auto p = img.at(x, y);
                colours.insert(std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | p.b);
                EXPECT_EQ(p.a, 255);
            }
        EXPECT_GT(colours.size(), 20u) << "the picture is blank";

        EXPECT_TRUE(skyish(img.at(img.width / 2, 5)));
        EXPECT_TRUE(skyish(at(img, onScreen({-60, 40, 200}, img))));
        EXPECT_TRUE(greenish(img.at(img.width / 2, img.height - 5)));
        EXPECT_TRUE(greenish(at(img, onScreen({-6, 0, 4}, img))));
        // The rear face spans 0.35 to 0.95 in height and the brake light starts at 0.625, so a
        // point at 0.45 lies on bare body paint.
        EXPECT_TRUE(reddish(at(img, onScreen({0.5f, 0.45f, -2.0f}, img))));    // the body's back
        // The wheel reaches from x = 0.8 to 1.1 and the body stops at 0.9, so x = 1.05 is on the
        // part of the wheel that stands out beside the body.
        EXPECT_FALSE(reddish(at(img, onScreen({1.05f, 0.1f, -1.45f}, img))));  // a wheel

        EXPECT_GT(brightPixelsInLabel(img), 100) << "the HUD label is not drawn";
    }
}

TEST_F(RenderScene, TheHudLabelIsTheOnlyWhiteInItsBox) {
    const RgbaImage with = render(1280, 720);
    // The text is the one thing that differs between the two pictures, so the bright pixels that
    // vanish must have been the glyphs and not the panel or the world behind it.
    label->setText("");
    const RgbaImage without = render(1280, 720);
    EXPECT_GT(brightPixelsInLabel(with), 100);
    EXPECT_EQ(brightPixelsInLabel(without), 0);
}

TEST_F(RenderScene, BrakeLightsGlowWhileTheirEmissionKeywordIsOn) {
    // Just behind the right lamp's rear face at z = -2.045, so the projected pixel falls on the
    // lamp itself.
    const Vec3 light{0.6f, 0.75f, -2.05f};
    const RgbaImage off = render(1280, 720);
    brake->enableKeyword(engine::Material::EmissionKeyword);
    const RgbaImage on = render(1280, 720);
    const auto dark = at(off, onScreen(light, off)), lit = at(on, onScreen(light, on));
    // The rise of 80 shows that the keyword made the difference; the absolute limit below shows
    // that the lamp ends up near full red.
    EXPECT_GT(lit.r, dark.r + 80);
    EXPECT_GT(lit.r, 220);
}

TEST_F(RenderScene, NothingBeyondTheFarClipPlaneIsDrawn) {
    const RgbaImage seen = render(1280, 720);
    // Projected while the point is still inside the far plane and then reused, so both pictures
    // are read at the same pixel.
    const Vec2 body = onScreen({0, 0.65f, -2.0f}, seen);
    ASSERT_TRUE(reddish(at(seen, body)));
    // The body's rear is about 10.3 deep in view: 10 ahead and 2.35 down, seen with a 10 degree
    // tilt. A far plane at 8 therefore cuts off the whole car, while the first picture proves it
    // was there.
    camera->setFarClipPlane(8);
    const RgbaImage hidden = render(1280, 720);
    EXPECT_FALSE(reddish(at(hidden, body)));
}

TEST_F(RenderScene, TheColourClampEffectHoldsThePictureInItsRange) {
    auto& clamp = camera->gameObject().addComponent<engine::ColorClamp>();
    clamp.setRange({0, 0.25f, 0.35f, 1}, {0.15f, 0.55f, 0.75f, 1});
    label->setText("");
    const RgbaImage img = render(800, 450);
    for (int y = 0; y < img.height; y += 13)
        for (int x = 0; x < img.width; x += 13) {
            // At 800 x 450 this skips x above 480 together with y above 270, the corner where the
            // speed panel is anchored.
            if (x > img.width * 0.6f && y > img.height * 0.6f) continue;  // the HUD is not graded
            const auto p = img.at(x, y);
            // The limits are the range in bytes with room for rounding: 0.15 * 255 = 38.25, 0.25 *
            // 255 = 63.75 and 0.35 * 255 = 89.25. Red is held from above, green and blue from
            // below.
            ASSERT_LE(p.r, 39) << x << "," << y;
            ASSERT_GE(p.g, 63);
            ASSERT_GE(p.b, 88);
        }
}

TEST_F(RenderScene, WithoutACameraTheWorldIsBlackAndTheUiStillShows) {
    camera->setEnabled(false);
    const RgbaImage img = render(1280, 720);
    // Upper middle of the picture, well clear of the panel at the bottom right. Channels cannot be
    // negative, so a sum of 0 means that each of them is 0.
    const auto p = img.at(img.width / 2, img.height / 3);
    EXPECT_EQ(p.r + p.g + p.b, 0);
    EXPECT_GT(brightPixelsInLabel(img), 100);
}

TEST_F(RenderScene, DebugLinesAreDrawnOverTheWorldForTheirTimeEvenFromBehindTheCamera) {
    auto magenta = [](RgbaImage::Pixel p) { return p.r > 200 && p.b > 200 && p.g < 60; };
    engine::DebugLines& lines = engine::DebugLines::of(w.engine());
    // Across the car's body (drawn over it), and one from behind the camera to the sky ahead.
    lines.line({-3, 0.65f, -2}, {3, 0.65f, -2}, {1, 0, 1, 1});
    // Starts 8 behind the camera and passes 3 above it. The end behind has no valid projection, so
    // the line has to be cut in front of the camera before it can be drawn; the sample at z = 20
    // is on the part that remains.
    lines.line({0, 6, -20}, {0, 6, 30}, {1, 0, 1, 1});
    const RgbaImage img = render(1280, 720);
    EXPECT_TRUE(magenta(at(img, onScreen({1.5f, 0.65f, -2}, img))));
    EXPECT_TRUE(magenta(at(img, onScreen({0, 6, 20}, img))));
    w.frame();  // lines of one frame go as the next begins
    const RgbaImage after = render(1280, 720);
    EXPECT_FALSE(magenta(at(after, onScreen({1.5f, 0.65f, -2}, after))));
}

TEST_F(RenderScene, AScreenshotIsAPngOfTheFrame) {
    // The process id in the name keeps test processes running side by side from sharing, or
    // deleting, one another's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("cityroam-shot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "frame.png").string();
    // screenshot() is called directly here, without the fixture's render(), so the size has to be
    // set by hand.
    w.engine().input().setScreenSize({640, 360});
    std::string error;
    ASSERT_TRUE(renderer.screenshot(w.engine(), file, error)) << error;
    int width = 0, height = 0, n = 0;
    // The final 4 asks stb for four channels per pixel whatever the file holds; n receives the
    // file's own count. The buffer belongs to stb and goes back through stbi_image_free().
    unsigned char* data = stbi_load(file.c_str(), &width, &height, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 360);
    stbi_image_free(data);

    // The folder "missing" is not created, so the file cannot be opened. The call must return
    // false and name the path in the error, not throw or report success.
    EXPECT_FALSE(renderer.screenshot(w.engine(), (dir / "missing" / "x.png").string(), error));
    EXPECT_NE(error.find("missing"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST_F(RenderScene, ReportsWhatTheFrameCost) {
    render(1280, 720);
    ASSERT_NE(renderer.painter(), nullptr);
    // The street has nine shapes: the ground, the body, the cabin, four wheels and two brake
    // lights. Adding or removing a part in the fixture changes this number.
    EXPECT_GE(renderer.painter()->worldStats().shapes, 9);
    // Batched by mesh: the sky, a few meshes, the UI; never a call per shape.
    EXPECT_LT(renderer.painter()->drawCalls(), renderer.painter()->worldStats().shapes);
}

TEST_F(RenderScene, GlowingBrakeLightsLightUpTheirSurroundings) {
    // The right lamp ends at x = 0.825 and the body at 0.9, so this point is beside both. A
    // brighter lamp surface alone would not change it; light has to spill past the lamp's edge.
    const Vec3 beside{1.05f, 0.75f, -2.05f};  // a little outside the right light
    const RgbaImage off = render(1280, 720);
    brake->enableKeyword(engine::Material::EmissionKeyword);
    const RgbaImage on = render(1280, 720);
    const auto before = at(off, onScreen(beside, off)), after = at(on, onScreen(beside, on));
    EXPECT_GT(after.r, before.r + 30);
}

// A dim, dark-coloured light against the bright sky: its glow adds light, so nothing around it
// gets darker.
TEST_F(RenderScene, LightGlowsOnlyEverBrighten) {
    label->setText("");
    auto ember = engine::Material::create("ember", {0.3f, 0.2f, 0.05f, 1});
    ember->setEmissionColour({0.35f, 0.2f, 0.02f, 1});
    GameObject& o = w.object("Ember");
    o.transform().setPosition({-4, 6, 4});
    o.addComponent<Shape>(ShapeKind::Box, Vec3{0.6f, 0.6f, 0.6f}, Color::white(), ember);
    // The box ends at x = -4.3 and y = 6.3, so this point is 0.2 clear of it both ways.
    const Vec3 beside{-4.5f, 6.5f, 4};  // in the glow, off the box, with sky behind
    const RgbaImage off = render(800, 450);
    ember->enableKeyword(engine::Material::EmissionKeyword);
    const RgbaImage on = render(800, 450);
    const auto before = at(off, onScreen(beside, off)), after = at(on, onScreen(beside, on));
    // Without bright sky at this pixel the comparison proves little: blending towards the ember's
    // colour, which has almost no blue, would darken a blue background but could pass on a dark
    // one.
    ASSERT_TRUE(skyish(before));
    EXPECT_GE(after.r, before.r);
    EXPECT_GE(after.g, before.g);
    EXPECT_GE(after.b, before.b);
    // The three checks above would also pass with no glow at all; this one demands that some light
    // was added.
    EXPECT_GT(after.r, before.r + 5);
}

// Shapes the painter's sort put in the wrong order: a long wall seen along its length has its
// middle far away, while a box hidden behind its near end is close; two boxes cross each other.
TEST_F(RenderScene, NearerSurfacesHideFartherOnesWhereverTheyCross) {
    // White has equal channels, while this blue exceeds its red by 0.8, about 204 in bytes. That
    // is why the checks below compare blue with red plus a margin instead of testing exact
    // colours.
    constexpr Color Blue{0.1f, 0.2f, 0.9f, 1};
    constexpr Color White{0.95f, 0.95f, 0.95f, 1};
    GameObject& wall = w.object("Wall");
    // The wall runs from z = -10 to 30. Its centre is about 22 from the camera, while the hidden
    // box is about 7 away, so ordering by centre would paint the box over the wall.
    wall.transform().setPosition({-3, 1.5f, 10});
    wall.addComponent<Shape>(ShapeKind::Box, Vec3{0.4f, 3, 40}, White);
    GameObject& hidden = w.object("Hidden");
    hidden.transform().setPosition({-4.5f, 1, -7});
    hidden.addComponent<Shape>(ShapeKind::Box, Vec3{1, 1, 1}, Blue);
    GameObject& across = w.object("Across");
    // This box and the next share a centre, so the distance of their centres cannot order them;
    // which one is in front has to be decided per pixel.
    across.transform().setPosition({3.5f, 0.8f, 4});
    across.addComponent<Shape>(ShapeKind::Box, Vec3{4, 0.6f, 0.6f}, Blue);
    GameObject& along = w.object("Along");
    along.transform().setPosition({3.5f, 0.8f, 4});
    along.addComponent<Shape>(ShapeKind::Box, Vec3{0.6f, 1.0f, 4}, White);
    // A box inside another: only the outer one's outside shows, from any side.
    GameObject& outer = w.object("Outer");
    outer.transform().setPosition({-1.5f, 4, 0});
    outer.addComponent<Shape>(ShapeKind::Box, Vec3{1.6f, 1.6f, 1.6f}, White);
    GameObject& inner = w.object("Inner");
    inner.transform().setPosition({-1.5f, 4, 0});
    inner.addComponent<Shape>(ShapeKind::Box, Vec3{1, 1, 1}, Blue);
    label->setText("");
    const RgbaImage img = render(800, 450);
    // The middle of the outer box's near face, at 4 - 0.8 = -0.8 in z from its centre at 0; the
    // inner box's face lies 0.3 behind it on nearly the same sight line.
    const auto boxed = at(img, onScreen({-1.5f, 4, -0.8f}, img));
    EXPECT_LT(boxed.b, boxed.r + 30) << "the inner box shows: front faces are culled";

    // The sight line to the box meets the wall's face first: the wall shows, not the box.
    const auto onWall = at(img, onScreen(Vec3{-4.5f, 1, -7}, img));
    EXPECT_LT(onWall.b, onWall.r + 30) << "the hidden box shows through the wall";
    // A black pixel would meet the blue check too, so the wall must also be seen to be lit.
    EXPECT_GT(onWall.r, 80);
    // Where the crossing boxes meet, the white one sticks out in front and the blue one
    // through its sides.
    const auto front = at(img, onScreen({3.5f, 1.2f, 2.0f}, img));
    EXPECT_GT(front.r, 150);
    // The blue box reaches x = 5.5 and the white one ends at 3.8, so x = 5.2 is on the blue arm,
    // on its near face at z = 3.7.
    const auto side = at(img, onScreen({5.2f, 0.8f, 3.7f}, img));
    EXPECT_GT(side.b, side.r + 60);
}

TEST_F(RenderScene, ASeeThroughShapeBehindTheCarDoesNotCoverIt) {
    auto pad = engine::Material::create("pad", {1, 0.9f, 0.1f, 0.5f});
    GameObject& o = w.object("Pad");
    o.transform().setPosition({0, 1.5f, 2.5f});
    o.addComponent<Shape>(ShapeKind::Box, Vec3{3, 3, 0.1f}, Color::white(), pad);
    const RgbaImage img = render(800, 450);
    const auto body = at(img, onScreen({0.5f, 0.45f, -2.0f}, img));
    EXPECT_TRUE(reddish(body));
    // Unshaded, the body has about 26 green. Half of the pad's 0.9 laid over it would add about
    // 115 and go well past 60.
    EXPECT_LT(body.g, 60) << "the pad is blended over the car in front of it";
    // The roof is at 1.45, so the line to this point clears it. The check shows that the pad is
    // drawn at all, without which the one above would pass for nothing.
    const auto padSeen = at(img, onScreen({0, 2.2f, 2.45f}, img));  // above the car's roof
    EXPECT_GT(padSeen.g, 120);
}

TEST_F(RenderScene, FogFadesFarShapesIntoTheHorizon) {
    camera->setFarClipPlane(100);
    // Black reflects no light of its own, so brightness found on a post comes from the fog.
    constexpr Color Black{0, 0, 0, 1};
    for (float z : {5.0f, 75.0f}) {
        GameObject& o = w.object("Post");
        o.transform().setPosition({-8, 3, z});
        o.addComponent<Shape>(ShapeKind::Box, Vec3{1.5f, 6, 0.5f}, Black);
    }
    const RgbaImage img = render(800, 450);
    // With the camera at z = -12 the posts are about 17 and 87 ahead, against a far plane at 100.
    // The near one must stay almost black, the far one must average more than 120 per channel.
    const auto nearPost = at(img, onScreen({-8, 3, 4.7f}, img));
    const auto farPost = at(img, onScreen({-8, 3, 74.7f}, img));
    EXPECT_LT(nearPost.r + nearPost.g + nearPost.b, 30);
    EXPECT_GT(farPost.r + farPost.g + farPost.b, 3 * 120);
}

// The harbour's water scrolls its texture; drawn without one, it ripples by the offset.
TEST_F(RenderScene, AScrollingSurfaceRipplesAndItsRipplesMoveWithTheOffset) {
    label->setText("");
    auto water = engine::Material::create("water", {0.1f, 0.35f, 0.6f, 0.85f});
    GameObject& pool = w.object("Pool");
    // Raised 0.02 above the ground so that the two flat surfaces do not compete for the same
    // depth.
    pool.transform().setPosition({0, 0.02f, -5});
    pool.addComponent<Shape>(ShapeKind::Plane, Vec3{9, 0, 6}, Color::white(), water);
    // Brightness along a line across the pool.
    auto line = [&](Vec2 offset) {
        water->setMainTextureOffset(offset);
        const RgbaImage img = render(800, 450);
        std::vector<int> out;
        for (float x = -4; x <= 4; x += 0.25f) {
            const auto p = at(img, onScreen({x, 0.02f, -6}, img));
            out.push_back(p.r + p.g + p.b);
        }
        return out;
    };
    auto spread = [](const std::vector<int>& v) {
        return *std::max_element(v.begin(), v.end()) - *std::min_element(v.begin(), v.end());
    };
    const std::vector<int> still = line({0, 0}), one = line({0.1f, 0.2f}),
                           later = line({0.35f, 0.2f});
    EXPECT_LE(spread(still), 6) << "a surface that does not scroll is flat";
    EXPECT_GT(spread(one), 20);
    int moved = 0;
    // Compares the two scrolled pictures point by point: ripples that kept their place would add
    // up to about 0 even though each picture has them.
    for (std::size_t i = 0; i < one.size(); ++i) moved += std::abs(one[i] - later[i]);
    // With 33 samples this is 20 * 33 / 4 = 165, an average change of 5 per point.
    EXPECT_GT(moved, 20 * static_cast<int>(one.size()) / 4);
}

TEST_F(RenderScene, WaterRippleBendsThePictureSideways) {
    label->setText("");
    const RgbaImage still = render(400, 225);
    auto& ripple = camera->gameObject().addComponent<engine::WaterRipple>();
    ripple.setStrength(0.03f);
    ripple.setFrequency(4);
    const RgbaImage bent = render(400, 225);
    // The car's outline moves by a different amount on different rows.
    auto leftEdge = [](const RgbaImage& img, int y) {
        for (int x = 0; x < img.width; ++x)
            if (reddish(img.at(x, y))) return x;
        return -1;
    };
    int changed = 0;
    for (int y = 0; y < still.height; ++y) {
        const int a = leftEdge(still, y), b = leftEdge(bent, y);
        if (a >= 0 && b >= 0 && a != b) ++changed;
    }
    EXPECT_GT(changed, 3);
}

TEST_F(RenderScene, RadialBlurSmearsTheEdgesAndKeepsTheCentre) {
    label->setText("");
    const RgbaImage sharp = render(400, 225);
    auto& blur = camera->gameObject().addComponent<engine::RadialBlur>();
    blur.setStrength(1);
    const RgbaImage smeared = render(400, 225);
    auto difference = [&](int x0, int y0, int x1, int y1) {
        long d = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const auto p = sharp.at(x, y), q = smeared.at(x, y);
                d += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            }
        return d;
    };
    // Ten by five pixels around the middle of the 400 x 225 picture.
    const long centre = difference(195, 110, 205, 115);
    long edges = 0;
    for (int y = 0; y < sharp.height; ++y)
        for (int x = 0; x < sharp.width; ++x) {
            const auto p = sharp.at(x, y), q = smeared.at(x, y);
            edges += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    // The sum runs over the whole picture, centre included. As the centre may contribute less than
    // 300, over 19700 of it must come from elsewhere.
    EXPECT_GT(edges, 20000);
    // Spread over 50 pixels and three channels, this allows a mean change of 2 per channel.
    EXPECT_LT(centre, 300);
}

TEST_F(RenderScene, ACarInTheAirCastsAShadowWhereItWillLand) {
    GameObject& ground = w.object("GroundBody");
    // The fixture's ground is a drawn shape without a collider. This box is 1 high and centred at
    // -0.5, so its top is at y = 0, level with the visible plane.
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<engine::BoxCollider>().setSize({400, 1, 400});
    GameObject& car = *w.engine().find("Car");
    car.transform().setPosition({0, 3, 0});
    // A kinematic body is not pulled down by gravity, so the car stays at the height set above.
    car.addComponent<engine::Rigidbody>().setKinematic(true);
    label->setText("");
    const RgbaImage img = render(800, 450);
    const auto under = at(img, onScreen({0, 0, 0.5f}, img));
    const auto open = at(img, onScreen({-5, 0, 0.5f}, img));
    EXPECT_TRUE(greenish(open));
    // Both points are on the same grass at the same z, so a green difference of more than 25 is
    // down to the shadow.
    EXPECT_LT(under.g + 25, open.g) << "no shadow below the car";
}

}  // namespace

namespace {

// A machine without a GL driver: SDL's dummy video driver has none.
TEST(OffscreenWithoutGl, AScreenshotFailsNamingWhatToInstallAndTheRunGoesOn) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The driver is chosen through the environment before the world and the renderer exist, since
    // SDL reads the variable when its video starts.
    testing_support::TestWorld w;
    w.engine().input().setScreenSize({320, 180});
    app::GlOffscreenRenderer renderer(w.log());
    std::string error;
    EXPECT_FALSE(renderer.screenshot(w.engine(), "/nonexistent/never.png", error));
    EXPECT_NE(error.find("libgl1-mesa-dri"), std::string::npos) << error;
    EXPECT_TRUE(w.log().contains("Cannot render offscreen"));
    EXPECT_TRUE(renderer.render(w.engine()).empty());  // asked once, refused at once
    // The world must still step after the failed renders. The variable is cleared afterwards
    // because it belongs to the whole process and would reach tests that run later.
    w.frames(3);
    ::unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
