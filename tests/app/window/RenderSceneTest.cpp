// Headless renders of a small street: what the camera says must be where the picture has it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "app/window/FramePainter.h"
#include "app/window/OffscreenRenderer.h"
#include "app/window/RgbaImage.h"
#include "app/window/ViewProjection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorClamp.h"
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

constexpr Color CarRed{0.85f, 0.1f, 0.1f, 1};
constexpr Color Grass{0.2f, 0.6f, 0.2f, 1};

class RenderScene : public ::testing::Test {
protected:
    RenderScene() {
        GameObject& cam = w.object("Main Camera");
        camera = &cam.addComponent<engine::Camera>();
        cam.transform().setPosition({0, 3, -12});
        cam.transform().setRotation(Quat::euler(10, 0, 0));

        w.object("Ground").addComponent<Shape>(ShapeKind::Plane, Vec3{400, 0, 400}, Grass);
        buildCar();
        buildHud();
    }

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
        for (float x : {-0.95f, 0.95f})
            for (float z : {-1.3f, 1.3f})
                part(car, "Wheel", ShapeKind::Cylinder, {0.7f, 0.3f, 0.7f}, {x, 0.35f, z},
                     {0.08f, 0.08f, 0.08f, 1}, nullptr, {0, 0, 90});
        brake = engine::Material::create("carBrake", {0.35f, 0.02f, 0.02f, 1});
        brake->setEmissionColour({1, 0.15f, 0.1f, 1});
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
        panel.addComponent<engine::Image>().setColor({0.05f, 0.05f, 0.1f, 0.9f});
        GameObject& text = w.object("txtSpeed", &panel);
        text.addComponent<engine::RectLayout>(engine::UiPlace::fill());
        label = &text.addComponent<engine::TextLabel>("<b>88</b> km/h");
        label->setFontSize(72);
        label->setColor(Color::white());
    }

    RgbaImage render(int width, int height) {
        w.engine().input().setScreenSize({float(width), float(height)});
        return renderer.render(w.engine());
    }

    // Where the camera puts a world point on a picture of that size.
    Vec2 onScreen(Vec3 world, const RgbaImage& img) const {
        const GameObject& eye = camera->gameObject();
        const app::ViewProjection vp(
            {eye.transform().position(), eye.transform().rotation(), camera->fieldOfView(),
             camera->nearClipPlane(), camera->farClipPlane()},
            float(img.width), float(img.height));
        const auto p = vp.worldToScreen(world);
        EXPECT_TRUE(p.has_value());
        return p.value_or(Vec2{});
    }

    static RgbaImage::Pixel at(const RgbaImage& img, Vec2 p) {
        return img.at(std::clamp(int(p.x), 0, img.width - 1),
                      std::clamp(int(p.y), 0, img.height - 1));
    }
    static bool reddish(RgbaImage::Pixel p) { return p.r > 120 && p.r > 2 * p.g && p.r > 2 * p.b; }
    static bool greenish(RgbaImage::Pixel p) { return p.g > p.r + 20 && p.g > p.b + 20; }
    static bool skyish(RgbaImage::Pixel p) { return p.b > p.r + 20 && p.b >= p.g; }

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
    app::OffscreenRenderer renderer{w.log()};
};

TEST_F(RenderScene, SkyGroundCarAndHudAreWhereTheCameraAndLayoutSayAtEverySize) {
    for (const Vec2 size : {Vec2{800, 450}, Vec2{1280, 720}, Vec2{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        const RgbaImage img = render(int(size.x), int(size.y));
        ASSERT_EQ(img.width, int(size.x));
        ASSERT_EQ(img.height, int(size.y));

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
        EXPECT_TRUE(reddish(at(img, onScreen({0.5f, 0.45f, -2.0f}, img))));    // the body's back
        EXPECT_FALSE(reddish(at(img, onScreen({1.05f, 0.1f, -1.45f}, img))));  // a wheel

        EXPECT_GT(brightPixelsInLabel(img), 100) << "the HUD label is not drawn";
    }
}

TEST_F(RenderScene, TheHudLabelIsTheOnlyWhiteInItsBox) {
    const RgbaImage with = render(1280, 720);
    label->setText("");
    const RgbaImage without = render(1280, 720);
    EXPECT_GT(brightPixelsInLabel(with), 100);
    EXPECT_EQ(brightPixelsInLabel(without), 0);
}

TEST_F(RenderScene, BrakeLightsGlowWhileTheirEmissionKeywordIsOn) {
    const Vec3 light{0.6f, 0.75f, -2.05f};
    const RgbaImage off = render(1280, 720);
    brake->enableKeyword(engine::Material::EmissionKeyword);
    const RgbaImage on = render(1280, 720);
    const auto dark = at(off, onScreen(light, off)), lit = at(on, onScreen(light, on));
    EXPECT_GT(lit.r, dark.r + 80);
    EXPECT_GT(lit.r, 220);
}

TEST_F(RenderScene, NothingBeyondTheFarClipPlaneIsDrawn) {
    const RgbaImage seen = render(1280, 720);
    const Vec2 body = onScreen({0, 0.65f, -2.0f}, seen);
    ASSERT_TRUE(reddish(at(seen, body)));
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
            if (x > img.width * 0.6f && y > img.height * 0.6f) continue;  // the HUD is not graded
            const auto p = img.at(x, y);
            ASSERT_LE(p.r, 39) << x << "," << y;
            ASSERT_GE(p.g, 63);
            ASSERT_GE(p.b, 88);
        }
}

TEST_F(RenderScene, WithoutACameraTheWorldIsBlackAndTheUiStillShows) {
    camera->setEnabled(false);
    const RgbaImage img = render(1280, 720);
    const auto p = img.at(img.width / 2, img.height / 3);
    EXPECT_EQ(p.r + p.g + p.b, 0);
    EXPECT_GT(brightPixelsInLabel(img), 100);
}

TEST_F(RenderScene, AScreenshotIsAPngOfTheFrame) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("cityroam-shot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "frame.png").string();
    w.engine().input().setScreenSize({640, 360});
    std::string error;
    ASSERT_TRUE(renderer.screenshot(w.engine(), file, error)) << error;
    int width = 0, height = 0, n = 0;
    unsigned char* data = stbi_load(file.c_str(), &width, &height, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 360);
    stbi_image_free(data);

    EXPECT_FALSE(renderer.screenshot(w.engine(), (dir / "missing" / "x.png").string(), error));
    EXPECT_NE(error.find("missing"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST_F(RenderScene, ReportsWhatTheFrameCost) {
    render(1280, 720);
    ASSERT_NE(renderer.painter(), nullptr);
    EXPECT_GT(renderer.painter()->worldStats().triangles, 20);
    EXPECT_GE(renderer.painter()->worldStats().shapes, 9);
}

}  // namespace
