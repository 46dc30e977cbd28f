/*
 * Checks the materials that shapes draw with: keywords that gate emission, one material shared
 * between shapes, and tinting by a shape's own colour. Shapes hold a shared material by pointer,
 * so a change to it shows in both until one asks for its own copy.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Shape.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

TEST(MaterialKeywords, ToggleAndGlowOnlyWhileEmissionIsOn) {
    auto brake = Material::create("brake", Color(0.3f, 0, 0));
    // Setting the colour alone must not make the material glow; it is kept until the keyword is
    // enabled.
    brake->setEmissionColour(Color(1, 0, 0));
    EXPECT_FALSE(brake->isKeywordEnabled("_EMISSION"));
    EXPECT_EQ(brake->emitted(), Color::black());

    brake->enableKeyword("_EMISSION");
    brake->enableKeyword("_EMISSION");  // twice is once
    EXPECT_TRUE(brake->isKeywordEnabled("_EMISSION"));
    EXPECT_EQ(brake->keywords().size(), 1u);
    EXPECT_EQ(brake->emitted(), Color(1, 0, 0));

    // A second keyword shows that disabling one leaves the other in place.
    brake->enableKeyword("_NORMALMAP");
    brake->disableKeyword("_EMISSION");
    EXPECT_FALSE(brake->isKeywordEnabled("_EMISSION"));
    EXPECT_TRUE(brake->isKeywordEnabled("_NORMALMAP"));
    EXPECT_EQ(brake->emitted(), Color::black());
    brake->disableKeyword("_NEVER_ON");  // harmless
}

TEST(MaterialSharing, SharedMaterialChangesEveryShapeAndAnOwnCopyOnlyOne) {
    TestWorld w;
    auto road = Material::create("road");
    Shape& a =
        w.object("a").addComponent<Shape>(ShapeKind::Plane, Vec3(10, 0, 10), Color::white(), road);
    Shape& b =
        w.object("b").addComponent<Shape>(ShapeKind::Plane, Vec3(10, 0, 10), Color::white(), road);
    road->setMainTextureOffset({0.5f, 0});
    EXPECT_EQ(b.material()->mainTextureOffset(), Vec2(0.5f, 0));

    // The first call clones road and puts the clone on a, so from here on changes made through own
    // no longer reach b.
    Material* own = a.ownMaterial();
    ASSERT_NE(own, road.get());
    EXPECT_EQ(a.ownMaterial(), own) << "cloned once";
    own->setTextureOffset("_MainTex", {0.25f, 0.75f});
    EXPECT_EQ(a.material()->mainTextureOffset(), Vec2(0.25f, 0.75f));
    EXPECT_EQ(b.material()->mainTextureOffset(), Vec2(0.5f, 0));

    EXPECT_EQ(a.ownMaterial(3), nullptr);
    EXPECT_EQ(w.object("bare").addComponent<Shape>().ownMaterial(), nullptr);
}

TEST(MaterialSharing, SurfaceColourTintsTheMaterial) {
    TestWorld w;
    Shape& s = w.object("s").addComponent<Shape>(ShapeKind::Box, Vec3(-1, 2, 3), Color(0.5f, 1, 1));
    // The width was given as -1; the shape keeps sizes as magnitudes.
    EXPECT_EQ(s.size(), Vec3(1, 2, 3));
    EXPECT_EQ(s.surfaceColour(), Color(0.5f, 1, 1));
    s.setMaterial(Material::create("paint", Color(1, 0.5f, 0)));
    // Multiplied channel by channel: 0.5 * 1, 1 * 0.5 and 1 * 0.
    EXPECT_EQ(s.surfaceColour(), Color(0.5f, 0.5f, 0));
}
