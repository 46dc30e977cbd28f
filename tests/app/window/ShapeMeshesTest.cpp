/*
 * Checks the meshes that ShapeMeshes hands out by measuring their geometry. A parameterised test
 * runs the same checks on one size of each listed kind: the scaled mesh must fill the requested
 * size around the origin, and its faces must be flat and wind outward. The other tests pin down
 * the wedge's slope, the capsule's round ends and the plane's single quad. Comparing addresses
 * shows when two sizes share one mesh, so both lookups must go to the same ShapeMeshes object.
 */
#include "app/window/ShapeMeshes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Shape.h"

namespace {

using app::ShapeMesh;
using app::ShapeMeshes;
using engine::ShapeKind;
using engine::Vec3;

struct Bounds {
    // The box starts inside out, so the first vertex replaces both ends on each axis.
    Vec3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
};

Bounds boundsOf(const ShapeMesh& m, Vec3 scale) {
    Bounds b;
    for (Vec3 v : m.vertices) {
        v = v.scaled(scale);
        b.min = {std::min(b.min.x, v.x), std::min(b.min.y, v.y), std::min(b.min.z, v.z)};
        b.max = {std::max(b.max.x, v.x), std::max(b.max.y, v.y), std::max(b.max.z, v.z)};
    }
    return b;
}

struct KindCase {
    ShapeKind kind;
    Vec3 size;
};

class ShapeMeshesKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(ShapeMeshesKinds, IsCentredFillsItsSizeAndFacesOutward) {
    ShapeMeshes meshes;
    const KindCase c = GetParam();
    const ShapeMesh& m = meshes.mesh(c.kind, c.size);
    ASSERT_FALSE(m.faces.empty());
    const Bounds b = boundsOf(m, ShapeMeshes::meshScale(c.kind, c.size));
    const Vec3 extent = b.max - b.min;
    EXPECT_NEAR(extent.x, c.size.x, 1e-3f);
    EXPECT_NEAR(extent.z, c.size.z, 1e-3f);
    EXPECT_NEAR(extent.y, c.kind == ShapeKind::Plane ? 0 : c.size.y, 1e-3f);
    // The sum of both ends is twice the middle, so zero means centred on that axis.
    EXPECT_NEAR(b.min.x + b.max.x, 0, 1e-3f);
    EXPECT_NEAR(b.min.y + b.max.y, 0, 1e-3f);

    Vec3 inside;
    for (const Vec3& v : m.vertices) {
        inside += v;
        // The radius is held against the unscaled vertices, before meshScale is applied.
        EXPECT_LE(v.length(), m.radius + 1e-4f);
    }
    // These shapes are convex, so the average of the vertices lies inside and can tell outward
    // from inward.
    inside = inside / static_cast<float>(m.vertices.size());
    for (const ShapeMesh::Face& f : m.faces) {
        ASSERT_GE(f.count, 3);
        const Vec3 a = m.corner(f, 0);
        // The order of the corners decides which way this normal points, so it tests the winding
        // as well as the shape.
        const Vec3 n = engine::cross(m.corner(f, 1) - a, m.corner(f, 2) - a);
        // Stops here on a zero normal, because the flatness check below divides by its length.
        ASSERT_GT(n.length(), 1e-6f) << "degenerate face";
        Vec3 centre;
        for (int i = 0; i < f.count; ++i) {
            centre += m.corner(f, i);
            EXPECT_NEAR(engine::dot(n.normalized(), m.corner(f, i) - a), 0, 1e-4f) << "not flat";
        }
        centre = centre / static_cast<float>(f.count);
        // In a single flat quad the face centre and the inside point coincide, which makes the
        // outward test 0; the normal's y is checked instead.
        if (m.flat) {
            EXPECT_GT(n.y, 0);  // a plane faces up
        } else {
            EXPECT_GT(engine::dot(n, centre - inside), 0);
        }
    }
}

// The box, wedge and plane have different widths and depths, so a swap of x and z would show.
INSTANTIATE_TEST_SUITE_P(EveryKind, ShapeMeshesKinds,
                         ::testing::Values(KindCase{ShapeKind::Box, {2, 1, 4}},
                                           KindCase{ShapeKind::Wedge, {3, 1, 6}},
                                           KindCase{ShapeKind::Cylinder, {0.7f, 0.3f, 0.7f}},
                                           KindCase{ShapeKind::Capsule, {1, 2, 1}},
                                           KindCase{ShapeKind::Sphere, {1, 1, 1}},
                                           KindCase{ShapeKind::Plane, {300, 0, 120}}));

TEST(ShapeMeshes, AWedgeRisesFromItsBackToItsFront) {
    ShapeMeshes meshes;
    for (const Vec3& v : meshes.mesh(ShapeKind::Wedge, Vec3::one()).vertices)
        if (v.y > 0) {
            EXPECT_GT(v.z, 0);
        }
}

TEST(ShapeMeshes, CapsulesKeepRoundEndsAtAnyLength) {
    ShapeMeshes meshes;
    const Vec3 size{1, 3, 1};
    const ShapeMesh& m = meshes.mesh(ShapeKind::Capsule, size);
    const Vec3 scale = ShapeMeshes::meshScale(ShapeKind::Capsule, size);
    // The end is a half ball: the full width is reached one radius below the top.
    float widestTop = -1e9f;
    for (const Vec3& v : m.vertices) {
        const Vec3 p = v.scaled(scale);
        // The radius is 0.5, so 0.499 picks the vertices at full width. With height 3 the top is
        // at 1.5, and one radius below it is 1.0.
        if (std::hypot(p.x, p.z) > 0.499f) widestTop = std::max(widestTop, p.y);
    }
    EXPECT_NEAR(widestTop, 1.0f, 1e-3f);
    // One mesh serves every capsule of the same proportions.
    EXPECT_EQ(&m, &meshes.mesh(ShapeKind::Capsule, {2, 6, 2}));
    EXPECT_NE(&m, &meshes.mesh(ShapeKind::Capsule, {1, 2, 1}));
}

TEST(ShapeMeshes, EveryPlaneIsOneUpwardQuad) {
    ShapeMeshes meshes;
    const ShapeMesh& m = meshes.mesh(ShapeKind::Plane, {1e6f, 0, 1e6f});
    ASSERT_EQ(m.faces.size(), 1u);
    const ShapeMesh::Face& f = m.faces.front();
    EXPECT_EQ(f.count, 4);
    const Vec3 a = m.corner(f, 0);
    EXPECT_GT(engine::cross(m.corner(f, 1) - a, m.corner(f, 2) - a).y, 0);
    EXPECT_TRUE(m.flat);
    // Planes of quite different proportions still share one mesh, unlike capsules.
    EXPECT_EQ(&meshes.mesh(ShapeKind::Plane, {1e6f, 0, 1e6f}),
              &meshes.mesh(ShapeKind::Plane, {1e7f, 0, 1}));
}

}  // namespace
