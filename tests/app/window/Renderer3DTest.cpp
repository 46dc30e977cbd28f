#include "app/window/Renderer3D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Shape.h"

namespace {

using app::Affine;
using app::CameraView;
using app::Renderer3D;
using engine::Color;
using engine::Quat;
using engine::ShapeKind;
using engine::Vec2;
using engine::Vec3;

constexpr int W = 640, H = 360;
constexpr Color Grey{0.5f, 0.5f, 0.5f, 1};

// A camera at the origin looking along +Z, and helpers to read back what was submitted.
class Renderer3DTest : public ::testing::Test {
protected:
    void begin(CameraView view = {}, Renderer3D::Look look = {}) { r.begin(view, W, H, look); }
    void box(Vec3 at, Vec3 size = Vec3::one(), Color c = Grey, Color emission = Color::black()) {
        r.addSolid(ShapeKind::Box, size, Affine::trs(at, Quat::identity(), size), c, emission);
    }
    // Centre of the screen-space bounding box of the triangles whose first vertex is in
    // [from, to).
    Vec2 centreOf(std::size_t from, std::size_t to) const {
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (std::size_t i = from; i < to; ++i) {
            const SDL_FPoint p = r.vertices()[i].position;
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        return {(x0 + x1) / 2, (y0 + y1) / 2};
    }
    // Position in the drawing order of the first triangle with a vertex in [from, to).
    std::size_t firstDrawn(std::size_t from, std::size_t to) const {
        const auto& order = r.drawOrder();
        for (std::size_t i = 0; i < order.size(); ++i) {
            const auto v = static_cast<std::size_t>(order[i]);
            if (v >= from && v < to) return i;
        }
        return order.size();
    }

    Renderer3D r;
};

TEST_F(Renderer3DTest, AxesLandWhereACameraLookingForwardSeesThem) {
    struct Case {
        Vec3 at;
        bool right, below;  // of the screen centre
    };
    for (const Case& c : {Case{{3, 2, 10}, true, false}, Case{{-3, 2, 10}, false, false},
                          Case{{3, -2, 10}, true, true}, Case{{-3, -2, 10}, false, true}}) {
        begin();
        box(c.at);
        r.finish();
        ASSERT_GT(r.vertices().size(), 0u);
        const Vec2 p = centreOf(0, r.vertices().size());
        EXPECT_EQ(p.x > W / 2.0f, c.right) << c.at.x << "," << c.at.y;
        EXPECT_EQ(p.y > H / 2.0f, c.below) << c.at.x << "," << c.at.y;
    }
}

TEST_F(Renderer3DTest, ProjectsThroughTheCameraPose) {
    // Turned 90 degrees to the right, the camera looks along +X.
    CameraView view;
    view.position = {0, 1, 0};
    view.rotation = Quat::euler(0, 90, 0);
    begin(view);
    box({10, 1, 0});
    r.finish();
    ASSERT_GT(r.vertices().size(), 0u);
    const Vec2 p = centreOf(0, r.vertices().size());
    EXPECT_NEAR(p.x, W / 2.0f, 1.0f);
    EXPECT_NEAR(p.y, H / 2.0f, 1.0f);
    const auto screen = r.projection().worldToScreen({10, 1, 0});
    ASSERT_TRUE(screen);
    EXPECT_NEAR(screen->x, W / 2.0f, 1e-3f);
}

TEST_F(Renderer3DTest, OnlyFacesTowardTheCameraAreKept) {
    begin();
    box({0, 0, 10});  // seen straight on: one face
    r.finish();
    EXPECT_EQ(r.stats().triangles, 2);
    begin();
    box({4, 4, 10});  // off to the side and up: three faces
    r.finish();
    EXPECT_EQ(r.stats().triangles, 6);
}

TEST_F(Renderer3DTest, WhatLiesBehindTheCameraOrBeyondTheFarPlaneIsNotDrawn) {
    CameraView view;
    view.farClip = 50;
    begin(view);
    box({0, 0, -5});   // behind
    box({0, 0, 60});   // beyond the far plane
    box({40, 0, 10});  // far outside the view to the right
    box({0, 0, 20});   // seen
    r.finish();
    EXPECT_EQ(r.stats().culled, 3);
    EXPECT_EQ(r.stats().shapes, 1);
    EXPECT_EQ(r.stats().triangles, 2);
}

TEST_F(Renderer3DTest, ShapesAcrossTheNearAndFarPlanesAreCutNotDropped) {
    CameraView view;
    view.farClip = 50;
    begin(view);
    // A long wall along the view reaching from behind the camera past the far plane.
    box({2, 0, 20}, {0.5f, 3, 100});
    r.finish();
    EXPECT_EQ(r.stats().shapes, 1);
    EXPECT_GT(r.stats().triangles, 0);
    for (const SDL_Vertex& v : r.vertices()) {
        // The guard band keeps every coordinate within a few screens of the viewport.
        EXPECT_LT(std::fabs(v.position.x), 4.0f * W);
        EXPECT_LT(std::fabs(v.position.y), 4.0f * H);
    }
}

TEST_F(Renderer3DTest, NearerSolidsAreDrawnAfterFartherOnes) {
    begin();
    box({0, 0, 30}, {4, 4, 4});
    const std::size_t farEnd = r.vertices().size();
    box({0, 0, 8});
    r.finish();
    EXPECT_LT(firstDrawn(0, farEnd), firstDrawn(farEnd, r.vertices().size()));
}

TEST_F(Renderer3DTest, TheGroundIsDrawnBeforeWhatStandsOnIt) {
    CameraView view;
    view.position = {0, 2, 0};
    view.rotation = Quat::euler(10, 0, 0);
    begin(view);
    box({0, 0.5f, 12});  // a car-sized box on the road, added first
    const std::size_t carEnd = r.vertices().size();
    // A road: a long thin slab whose triangles come nearer the camera than the car's.
    box({0, -0.05f, 10}, {8, 0.1f, 40});
    r.addSolid(ShapeKind::Plane, {200, 0, 200},
               Affine::trs({0, -0.1f, 0}, Quat::identity(), {200, 1, 200}),
               Color{0.2f, 0.6f, 0.2f, 1}, Color::black());
    r.finish();
    const std::size_t car = firstDrawn(0, carEnd);
    for (std::size_t i = 0; i < r.drawOrder().size(); i += 3)
        if (static_cast<std::size_t>(r.drawOrder()[i]) >= carEnd) {
            EXPECT_LT(i, car);
        }
}

TEST_F(Renderer3DTest, FogFadesFarSurfacesTowardTheHorizon) {
    CameraView view;
    view.farClip = 100;
    Renderer3D::Look look;
    look.horizon = Color::white();
    begin(view, look);
    box({0, 0, 5}, Vec3::one(), Color::black());
    const std::size_t nearEnd = r.vertices().size();
    box({0, 0, 90}, {10, 10, 1}, Color::black());
    r.finish();
    EXPECT_EQ(r.vertices()[0].color.r, 0);  // before the fog starts
    EXPECT_GT(r.vertices()[nearEnd].color.r, 150);
}

TEST_F(Renderer3DTest, EmissionBrightensASurfaceWhileOn) {
    const Color red{0.5f, 0, 0, 1};
    begin();
    box({0, 0, 5}, Vec3::one(), red);
    box({0, 0, 5}, Vec3::one(), red, Color{1, 0.1f, 0.1f, 1});
    r.finish();
    ASSERT_EQ(r.vertices().size(), 12u);
    EXPECT_GT(r.vertices()[6].color.r, r.vertices()[0].color.r);
    EXPECT_EQ(r.vertices()[6].color.r, 255);
}

TEST_F(Renderer3DTest, TheSunLightsTopsMoreThanTheShadedSide) {
    const Vec3 sunSide = -Renderer3D::lightDirection();
    const Color top = Renderer3D::shade(Grey, Color::black(), Vec3::up());
    const Color shadow = Renderer3D::shade(Grey, Color::black(), -sunSide);
    EXPECT_GT(top.r, shadow.r);
    EXPECT_GT(shadow.r, 0);  // ambient light: no face is black
}

TEST_F(Renderer3DTest, ColourClampHoldsEveryVertexInItsRange) {
    Renderer3D::Look look;
    look.clampColours = true;
    look.clampMin = {0, 0.2f, 0.3f, 1};
    look.clampMax = {0.1f, 0.6f, 0.8f, 1};
    begin({}, look);
    box({0, 0, 5}, Vec3::one(), Color::white());
    r.finish();
    auto within = [](const SDL_Vertex& v) {
        return v.color.r <= 26 && v.color.g >= 50 && v.color.g <= 154 && v.color.b >= 76 &&
               v.color.b <= 205;
    };
    for (const SDL_Vertex& v : r.vertices()) EXPECT_TRUE(within(v));
    for (const SDL_Vertex& v : r.skyVertices()) EXPECT_TRUE(within(v));
}

TEST_F(Renderer3DTest, TheSkyIsAboveTheHorizonAndHazeBelow) {
    CameraView view;
    view.rotation = Quat::euler(-20, 0, 0);  // looking up: the horizon drops below the centre
    const Renderer3D::Look look;
    begin(view, look);
    r.finish();
    const float horizonY =
        H / 2.0f + H / 2.0f * std::tan(20 * engine::Deg2Rad) / std::tan(30 * engine::Deg2Rad);
    const Uint8 hazeBlue = static_cast<Uint8>(std::lround(look.horizon.b * 255));
    ASSERT_GE(r.skyVertices().size(), 6u);
    bool onTheLine = false;
    for (const SDL_Vertex& v : r.skyVertices()) {
        EXPECT_LE(v.position.y, horizonY + 1);  // the sky ends at the horizon
        if (v.position.y < horizonY - 1) {
            EXPECT_NE(v.color.b, hazeBlue);
        }
        onTheLine = onTheLine || std::fabs(v.position.y - horizonY) < 1;
    }
    EXPECT_EQ(r.hazeColour().b, hazeBlue);  // and the haze fills what is below
    EXPECT_TRUE(onTheLine);
}

TEST_F(Renderer3DTest, AGlowIsASoftDiscAtItsPoint) {
    begin();
    r.addGlow({0, 0, 10}, 1, Color{1, 1, 0, 1});
    r.finish();
    ASSERT_GT(r.vertices().size(), 0u);
    const SDL_Vertex centre = r.vertices()[0];
    EXPECT_NEAR(centre.position.x, W / 2.0f, 0.5f);
    EXPECT_EQ(centre.color.a, 255);
    EXPECT_EQ(r.vertices()[1].color.a, 0);
}

TEST_F(Renderer3DTest, RipplesMoveVerticesSideways) {
    Renderer3D::Look look;
    begin({}, look);
    box({0, 0, 5});
    r.finish();
    const float still = r.vertices()[0].position.x;
    look.rippleStrength = 0.05f;
    look.rippleFrequency = 2;
    look.ripplePhase = 1;
    begin({}, look);
    box({0, 0, 5});
    r.finish();
    EXPECT_NE(r.vertices()[0].position.x, still);
}

}  // namespace
