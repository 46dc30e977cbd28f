#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
enum class ShapeKind;
}

namespace app {

// A convex solid (or a flat grid) as convex planar faces wound so that the normal from the first
// three corners, cross(b - a, c - a), points out. Faces rather than triangles: a box side is one
// polygon, so no diagonal seam can open inside it.
struct ShapeMesh {
    struct Face {
        std::uint16_t first;  // into `corners`
        std::uint16_t count;
    };
    std::vector<engine::Vec3> vertices;
    std::vector<std::uint16_t> corners;
    std::vector<Face> faces;
    float radius = 0;   // of the bounding sphere about the origin
    bool flat = false;  // a plane: seen from both sides

    engine::Vec3 corner(const Face& f, int i) const {
        return vertices[corners[static_cast<std::size_t>(f.first + i)]];
    }
};

// The unit meshes every shape is drawn from, built on first use and kept: a shape of size s is
// its mesh scaled by `meshScale`. Capsules keep round ends by choosing a mesh per length-to-width
// ratio.
class ShapeMeshes {
public:
    ShapeMeshes();
    ~ShapeMeshes();
    ShapeMeshes(const ShapeMeshes&) = delete;
    ShapeMeshes& operator=(const ShapeMeshes&) = delete;

    const ShapeMesh& mesh(engine::ShapeKind kind, engine::Vec3 size);
    // The scale that turns mesh(kind, size) into a solid of `size`.
    static engine::Vec3 meshScale(engine::ShapeKind kind, engine::Vec3 size);

    static int capsuleBucket(engine::Vec3 size);

private:
    ShapeMesh box_, wedge_, cylinder_, sphere_, plane_;
    std::vector<std::pair<int, std::unique_ptr<ShapeMesh>>> capsules_;
};

}  // namespace app
