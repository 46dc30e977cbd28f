#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/window/Affine.h"
#include "app/window/GlApi.h"
#include "app/window/GlProgram.h"
#include "app/window/ShapeMeshes.h"
#include "app/window/ViewProjection.h"
#include "engine/core/Math.h"

namespace engine {
class Shape;
enum class ShapeKind;
}  // namespace engine

namespace app {

struct ShapeMesh;

// The 3D world on the GPU: one static vertex buffer per shape mesh, per-object data (model
// rows, colour, emission) as instance attributes, one instanced draw per mesh for the opaque
// shapes, depth tested and back-face culled. The ground (planes, and thin wide boxes lying
// flat: roads, pavements, markings) follows the solids, each layer ranked by its height and
// pulled toward the eye in depth by its rank, so coplanar layers never fight. Flat shading by a fixed sun and
// ambient light, fog toward the far plane and culling beyond it. See-through shapes follow,
// far to near, without writing depth, and the sky fills what is left; then soft round
// shadows on the ground and glows (puffs, flares, emissive surfaces). A surface whose texture
// scrolls (water) is drawn with moving ripples.
class GlSceneRenderer {
public:
    struct Look {
        engine::Color skyTop{0.19f, 0.30f, 0.47f, 1};
        engine::Color horizon{0.64f, 0.70f, 0.80f, 1};  // also the fog colour
        float fogStart = 0.35f;                         // share of the far distance
    };
    // The camera's clear colour overhead, a pale haze at the horizon.
    static Look lookFor(engine::Color clearColour);

    struct Stats {
        int shapes = 0;     // drawn
        int culled = 0;     // outside the view volume
        int drawCalls = 0;  // sky, batches, see-through shapes, shadows and glows
        int shadows = 0;
        int glows = 0;
    };

    GlSceneRenderer();
    ~GlSceneRenderer();
    GlSceneRenderer(const GlSceneRenderer&) = delete;
    GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

    // Once a context is current; false with the reason.
    bool init(const GlApi& gl, std::string& error);
    // Frees the GPU objects (while the context is still current).
    void release();

    void begin(const CameraView& view, int width, int height, const Look& look);
    void addShape(const engine::Shape& shape);
    // `objectToWorld` includes ShapeMeshes::meshScale of the size. `ripples`: the offset of
    // the surface's scrolling texture, drawn as moving ripples; none for a plain surface.
    void addSolid(engine::ShapeKind kind, engine::Vec3 size, const Affine& objectToWorld,
                  engine::Color surface, engine::Color emission,
                  const engine::Vec2* ripples = nullptr);
    // A soft round glow of `radius` world units facing the camera. Light (lamps, flares,
    // emissive surfaces) adds to what is behind it and so only ever brightens; anything else
    // (smoke) is laid over it.
    void addGlow(engine::Vec3 world, float radius, engine::Color colour, bool light = true);
    // A dark soft disc lying on the ground at `point` (facing `normal`).
    void addShadow(engine::Vec3 point, engine::Vec3 normal, float radius, float strength);
    // Clears and fills the bound frame buffer, whose viewport the caller has set to the size
    // given to begin.
    void draw();

    const ViewProjection& projection() const { return *projection_; }
    const Look& look() const { return look_; }
    const Stats& stats() const { return stats_; }

    // The fixed sun, as the direction its light travels.
    static engine::Vec3 lightDirection();

private:
    struct GpuMesh {
        const ShapeMesh* source = nullptr;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };
    struct Instance {
        int mesh;
        bool mirrored;
        bool flat;
        bool ground;
        bool waves;
        float scroll[2];  // of the waves
        float top;        // of the ground, for its order
        float depth;      // view depth of the centre, for the see-through order
        float data[20];   // three model rows, colour, emission
    };
    struct Billboard {
        float v[6][9];  // two triangles: position, corner (-1..1), colour
    };
    int gpuMesh(const ShapeMesh& mesh);
    // `base`: where the list starts in the instance buffer.
    void drawInstances(const std::vector<Instance*>& list, std::size_t base);
    // `lightsFrom`: where the billboards that add their light start.
    void drawBillboards(const std::vector<Billboard>& list, GLuint vao, GLuint vbo, bool shadow,
                        std::size_t lightsFrom);
    void makeBillboard(engine::Vec3 centre, engine::Vec3 across, engine::Vec3 up,
                       engine::Color colour, Billboard& out) const;

    const GlApi* gl_ = nullptr;
    ShapeMeshes meshes_;
    std::vector<GpuMesh> gpu_;
    GlProgram solid_, water_, sky_, disc_;
    GLuint skyVao_ = 0;
    GLuint instanceVbo_ = 0;
    std::size_t instanceCapacity_ = 0;
    GLuint glowVao_ = 0, glowVbo_ = 0, shadowVao_ = 0, shadowVbo_ = 0;
    std::size_t glowCapacity_ = 0, shadowCapacity_ = 0;

    std::optional<ViewProjection> projection_;
    Look look_;
    Stats stats_;
    float viewProj_[16] = {};
    std::vector<Instance> instances_;
    std::vector<Instance*> ground_, opaque_, seeThrough_;
    std::vector<float> upload_;
    std::vector<Billboard> glows_, lights_, shadows_;
};

}  // namespace app
