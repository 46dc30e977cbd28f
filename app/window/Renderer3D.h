#pragma once

#include <SDL2/SDL_render.h>

#include <optional>
#include <vector>

#include "app/window/Affine.h"
#include "app/window/ShapeMeshes.h"
#include "app/window/ViewProjection.h"
#include "engine/core/Math.h"

namespace engine {
class Shape;
enum class ShapeKind;
}  // namespace engine

namespace app {

// The 3D pipeline in front of SDL_RenderGeometry: each shape's faces are moved into the
// camera's view, whole shapes culled by their bounding spheres, back faces dropped, faces flat
// shaded by one fixed sun, clipped against the near and far planes (and a guard band around the
// screen, so the rasteriser never sees huge coordinates), fogged toward the far plane and sorted
// back to front for the painter's algorithm, ground first.
//
// Shaped for SDL's software rasteriser, which fills one-colour triangles many times faster than
// shaded ones and scans each triangle's whole bounding box: fog is one colour per slab of depth,
// the sky is drawn in bands, and slanted slivers are cut into horizontal bands. Every buffer is
// kept between frames, so a steady frame allocates nothing.
class Renderer3D {
public:
    // How the frame looks beyond the shapes: the sky, the fog, the camera's screen effects.
    struct Look {
        engine::Color skyTop{0.19f, 0.30f, 0.47f, 1};
        engine::Color horizon{0.64f, 0.70f, 0.80f, 1};  // also the fog colour
        float fogStart = 0.35f;                         // share of the far distance
        bool clampColours = false;                      // colour clamp effect
        engine::Color clampMin{0, 0, 0, 1}, clampMax{1, 1, 1, 1};
        float rippleStrength = 0;  // water ripple: share of the screen width
        float rippleFrequency = 0;
        float ripplePhase = 0;  // radians, advanced by the caller with time
    };
    // Sky colours for a camera's clear colour: the clear colour overhead, a pale haze at the
    // horizon.
    static Look lookFor(engine::Color clearColour);

    struct Stats {
        int shapes = 0;     // drawn
        int culled = 0;     // outside the view volume
        int triangles = 0;  // submitted, sky excluded
    };

    Renderer3D();
    ~Renderer3D();
    Renderer3D(const Renderer3D&) = delete;
    Renderer3D& operator=(const Renderer3D&) = delete;

    void begin(const CameraView& view, int width, int height, const Look& look);
    // A shape on its object, as its transform places it.
    void addShape(const engine::Shape& shape);
    // The same from its parts: `objectToWorld` includes ShapeMeshes::meshScale of the size.
    void addSolid(engine::ShapeKind kind, engine::Vec3 size, const Affine& objectToWorld,
                  engine::Color surface, engine::Color emission);
    // A soft round glow (lens flare, particle puff) of `radius` world units, sorted with the
    // solids at its depth.
    void addGlow(engine::Vec3 world, float radius, engine::Color colour);
    // Sorts what was added, back to front.
    void finish();

    // Clears to the haze, then the sky and the sorted triangles.
    void draw(SDL_Renderer* renderer);
    // The colour below the horizon where nothing is drawn: the fog colour.
    SDL_Color hazeColour() const;
    // The triangles again, zoomed about a screen point and faded: one layer of a radial blur.
    void drawZoomed(SDL_Renderer* renderer, engine::Vec2 centre, float zoom, float alpha);

    const ViewProjection& projection() const { return *projection_; }
    const Stats& stats() const { return stats_; }
    // What draw() submits, for tests: the sky above the horizon, then the triangles in drawing
    // order.
    const std::vector<SDL_Vertex>& skyVertices() const { return sky_; }
    const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& drawOrder() const { return indices_; }

    // The fixed sun, as the direction its light travels.
    static engine::Vec3 lightDirection();
    // A surface's colour under the sun for a world normal, before fog.
    static engine::Color shade(engine::Color surface, engine::Color emission,
                               engine::Vec3 worldNormal);

private:
    struct Key {
        int layer;      // ground first, then everything else
        float primary;  // ground: height of the eye above it; others: depth
        float depth;
        int first;  // index of the triangle's first vertex
    };
    void buildSky();
    // A clipped view-space polygon: cut into slabs of depth where the fog changes across it.
    void emitFogged(const engine::Vec3* v, int count, engine::Color colour, int layer,
                    float primary, float depth);
    // One colour: projected, cut into bands if it is a slanted sliver, fanned into triangles.
    void emitFlat(const engine::Vec3* v, int count, SDL_Color colour, int layer, float primary,
                  float depth);
    void appendFan(const SDL_FPoint* poly, int count, SDL_Color colour, int layer, float primary,
                   float depth);
    SDL_Vertex screenVertex(engine::Vec2 screen, SDL_Color colour) const;
    float fogAt(float depth) const;
    SDL_Color finalColour(engine::Color lit, float fog) const;
    engine::Color grade(engine::Color c) const;
    engine::Vec2 ripple(engine::Vec2 screen) const;

    ShapeMeshes meshes_;
    std::optional<ViewProjection> projection_;
    Look look_;
    engine::Vec3 lightView_;
    float fogStart_ = 0, fogInvRange_ = 0;
    Stats stats_;
    std::vector<engine::Vec3> scratch_;  // one mesh in view space
    std::vector<SDL_Vertex> sky_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<SDL_Vertex> zoomed_;
    std::vector<Key> keys_;
    std::vector<int> indices_;
    // Stretches of the drawing order that are all opaque or all see-through: opaque ones are
    // drawn without blending, which the software rasteriser does much faster.
    struct Run {
        int first, count;
        bool blend;
    };
    std::vector<Run> runs_;
};

}  // namespace app
