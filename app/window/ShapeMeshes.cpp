/*
 * Builds unit-sized polygon meshes for the basic solids and hands out the one that fits a shape's
 * kind and size. The builders may list a face's corners in either direction, because finish turns
 * the faces outwards about an interior point; the plane, which has no inside, is wound by hand.
 * Capsules are made when first asked for, one per length step, and the other meshes in the
 * constructor. mesh and meshScale both depend on capsuleBucket, so a caller must give both the
 * same kind and size for the scaled result to fit.
 */
#include "app/window/ShapeMeshes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/render/Shape.h"

namespace app {

using engine::Vec3;

namespace {

constexpr int RoundSegments = 12;
constexpr int SphereRings = 8;
constexpr int CapsuleCapRings = 3;
// Capsule meshes come in steps of a quarter of their width, up to this many widths long.
constexpr int CapsuleBucketsPerWidth = 4;
// Buckets run from 4 (as long as wide) to 32, so at most 29 capsule meshes can exist.
constexpr int MaxCapsuleWidths = 8;

// The cast drops high bits unchecked, so vertex and corner numbers must stay below 65536. The
// sphere is the largest mesh here, with 86 vertices and 360 corners.
std::uint16_t index(std::size_t i) {
    return static_cast<std::uint16_t>(i);
}

void face(ShapeMesh& m, std::initializer_list<std::size_t> corners) {
    // The start must be taken before the corners go in: a face is one unbroken run of the corner
    // list.
    m.faces.push_back({index(m.corners.size()), index(corners.size())});
    for (std::size_t c : corners) m.corners.push_back(index(c));
}

// Orients every face away from an interior point and sets the bounding radius.
void finish(ShapeMesh& m, Vec3 inside) {
    for (const ShapeMesh::Face& f : m.faces) {
        const Vec3 a = m.corner(f, 0), b = m.corner(f, 1), c = m.corner(f, 2);
        Vec3 centre;
        for (int i = 0; i < f.count; ++i) centre += m.corner(f, i);
        centre = centre / static_cast<float>(f.count);
        // The normal should point the same way as the line from `inside` to the face's centre. If
        // it does not, reversing the run in place flips it and leaves `first` and `count` valid. A
        // point in the face's own plane gives zero and decides nothing.
        if (engine::dot(engine::cross(b - a, c - a), centre - inside) < 0)
            std::reverse(m.corners.begin() + f.first, m.corners.begin() + f.first + f.count);
    }
    float r = 0;
    for (const Vec3& v : m.vertices) r = std::max(r, v.length());
    m.radius = r;
}

// The mean of a convex solid's vertices lies inside it. The mesh needs at least one vertex, since
// their number is the divisor.
Vec3 centroid(const ShapeMesh& m) {
    Vec3 s;
    for (const Vec3& v : m.vertices) s += v;
    return s / static_cast<float>(m.vertices.size());
}

ShapeMesh makeBox() {
    ShapeMesh m;
    // Bits 0, 1 and 2 of the number pick the signs of x, y and z: vertex 5 (binary 101) is (0.5,
    // -0.5, 0.5).
    for (int i = 0; i < 8; ++i)
        m.vertices.push_back(
            {(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    face(m, {0, 1, 3, 2});  // back (-z)
    face(m, {4, 5, 7, 6});  // front
    face(m, {0, 1, 5, 4});  // bottom
    face(m, {2, 3, 7, 6});  // top
    face(m, {0, 2, 6, 4});  // left
    face(m, {1, 3, 7, 5});  // right
    finish(m, Vec3::zero());
    return m;
}

// Low at the back (-z), full height at the front (+z).
ShapeMesh makeWedge() {
    ShapeMesh m;
    m.vertices = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f},
                  {0.5f, -0.5f, 0.5f},   {-0.5f, 0.5f, 0.5f},  {0.5f, 0.5f, 0.5f}};
    face(m, {0, 1, 3, 2});  // bottom
    face(m, {2, 3, 5, 4});  // front
    face(m, {0, 1, 5, 4});  // slope
    face(m, {0, 2, 4});     // left
    face(m, {1, 3, 5});     // right
    // The origin lies on the slope itself, so it could not tell the slope's two sides apart. The
    // centroid, about (0, -0.17, 0.17), is strictly inside.
    finish(m, centroid(m));
    return m;
}

// Rings of `RoundSegments` points at the given heights and radii; a radius of zero is a single
// point (a pole). The first and last rings, when they are rings, are closed by flat caps.
// Serves the cylinder, the sphere and the capsule.
ShapeMesh makeLathe(const std::vector<std::pair<float, float>>& rings) {
    ShapeMesh m;
    std::vector<std::size_t> starts;
    for (const auto& [y, r] : rings) {
        starts.push_back(m.vertices.size());
        if (r <= 0) {
            m.vertices.push_back({0, y, 0});
            continue;
        }
        for (int s = 0; s < RoundSegments; ++s) {
            const float a = 2 * engine::Pi * static_cast<float>(s) / RoundSegments;
            m.vertices.push_back({r * std::cos(a), y, r * std::sin(a)});
        }
    }
    // A ring's points are consecutive vertices, so a cap is simply all of them in order, as one
    // polygon.
    auto cap = [&m](std::size_t start) {
        m.faces.push_back({index(m.corners.size()), index(RoundSegments)});
        for (int s = 0; s < RoundSegments; ++s)
            m.corners.push_back(index(start + static_cast<std::size_t>(s)));
    };
    if (rings.front().second > 0) cap(starts.front());
    if (rings.back().second > 0) cap(starts.back());
    for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
        const bool poleA = rings[i].second <= 0, poleB = rings[i + 1].second <= 0;
        for (int s = 0; s < RoundSegments; ++s) {
            const std::size_t k = static_cast<std::size_t>(s);
            // The modulo closes the band: after segment 11 comes segment 0 again.
            const std::size_t n = static_cast<std::size_t>((s + 1) % RoundSegments);
            // At a pole both corners are the same single vertex, so the band there is made of
            // triangles instead of quads.
            const std::size_t a0 = starts[i] + (poleA ? 0 : k), a1 = starts[i] + (poleA ? 0 : n);
            const std::size_t b0 = starts[i + 1] + (poleB ? 0 : k),
                              b1 = starts[i + 1] + (poleB ? 0 : n);
            if (poleA)
                face(m, {a0, b1, b0});
            else if (poleB)
                face(m, {a0, a1, b0});
            else
                face(m, {a0, a1, b1, b0});
        }
    }
    // Faces are turned away from the origin, so the rings must enclose it.
    finish(m, Vec3::zero());
    return m;
}

ShapeMesh makeCylinder() {
    return makeLathe({{-0.5f, 0.5f}, {0.5f, 0.5f}});
}

ShapeMesh makeSphere() {
    std::vector<std::pair<float, float>> rings;
    for (int i = 0; i <= SphereRings; ++i) {
        // Runs from -90 to 90 degrees. The end radii are set to zero outright, as a rounded cosine
        // need not be exactly zero and makeLathe recognises a pole by its radius.
        const float a = engine::Pi * (static_cast<float>(i) / SphereRings - 0.5f);
        rings.emplace_back(0.5f * std::sin(a), i == 0 || i == SphereRings ? 0 : 0.5f * std::cos(a));
    }
    return makeLathe(rings);
}

// One unit wide, `length` units long (at least one), ends of radius 0.5.
ShapeMesh makeCapsule(float length) {
    // Half the straight part between the caps. Length 2.5 gives 0.75, so the poles lie at -1.25
    // and 1.25.
    const float half = std::max(length, 1.0f) * 0.5f - 0.5f;
    std::vector<std::pair<float, float>> rings;
    for (int i = 0; i <= CapsuleCapRings; ++i) {
        const float a = 0.5f * engine::Pi * static_cast<float>(i) / CapsuleCapRings;
        rings.emplace_back(-half - 0.5f * std::cos(a), 0.5f * std::sin(a));
    }
    // Counts down so that the heights keep rising from the lower pole to the upper one; makeLathe
    // joins neighbouring rings in list order.
    for (int i = CapsuleCapRings; i >= 0; --i) {
        const float a = 0.5f * engine::Pi * static_cast<float>(i) / CapsuleCapRings;
        rings.emplace_back(half + 0.5f * std::cos(a), 0.5f * std::sin(a));
    }
    return makeLathe(rings);
}

// One quad: a GPU clips it at the view and interpolates its depth and fog exactly, however
// large it is.
ShapeMesh makePlane() {
    ShapeMesh m;
    m.flat = true;
    m.vertices = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}};
    face(m, {0, 2, 3, 1});  // wound so that the normal points up
    m.radius = m.vertices[0].length();
    return m;
}

}  // namespace

ShapeMeshes::ShapeMeshes()
    : box_(makeBox()), wedge_(makeWedge()), cylinder_(makeCylinder()), sphere_(makeSphere()), plane_(makePlane()) {}

ShapeMeshes::~ShapeMeshes() = default;

// Length over the larger of the two widths, clamped to 1 to 8 and rounded to quarters. The lower
// bound on the width prevents division by zero.
int ShapeMeshes::capsuleBucket(Vec3 size) {
    const float width = std::max(std::max(size.x, size.z), 1e-4f);
    const float widths = std::clamp(size.y / width, 1.0f, static_cast<float>(MaxCapsuleWidths));
    return static_cast<int>(std::lround(widths * CapsuleBucketsPerWidth));
}

Vec3 ShapeMeshes::meshScale(engine::ShapeKind kind, Vec3 size) {
    switch (kind) {
        case engine::ShapeKind::Capsule: {
            const float length = static_cast<float>(capsuleBucket(size)) / CapsuleBucketsPerWidth;
            // Divides out the length the mesh already has. Size (2, 5, 2) is 2.5 widths long,
            // bucket 10, so y is scaled by 5 / 2.5 = 2, the same as x and z, and the ends stay
            // round. Beyond 8 widths the ends stretch.
            return {size.x, size.y / length, size.z};
        }
        case engine::ShapeKind::Plane:
            return {size.x, 1, size.z};
        default:
            return size;
    }
}

const ShapeMesh& ShapeMeshes::mesh(engine::ShapeKind kind, Vec3 size) {
    // The list holds pointers, so a mesh stays where it is when the list grows and references
    // returned earlier remain valid.
    auto cached = [](auto& list, int key, auto make) -> const ShapeMesh& {
        for (auto& [k, m] : list)
            if (k == key) return *m;
        list.emplace_back(key, std::make_unique<ShapeMesh>(make(key)));
        return *list.back().second;
    };
    switch (kind) {
        case engine::ShapeKind::Box:
            return box_;
        case engine::ShapeKind::Wedge:
            return wedge_;
        case engine::ShapeKind::Cylinder:
            return cylinder_;
        case engine::ShapeKind::Sphere:
            return sphere_;
        case engine::ShapeKind::Capsule:
            return cached(capsules_, capsuleBucket(size), [](int k) {
                return makeCapsule(static_cast<float>(k) / CapsuleBucketsPerWidth);
            });
        case engine::ShapeKind::Plane:
            return plane_;
    }
    return box_;
}

}  // namespace app
