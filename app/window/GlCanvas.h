#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/window/GlApi.h"
#include "app/window/GlProgram.h"
#include "engine/core/Math.h"

namespace app {

class GlyphAtlas;

// The UI's drawing surface: tinted triangles in screen pixels (origin top left), textured from
// the glyph atlas, whose white corner serves solid fills. Everything queued in a frame goes out
// in the order it was queued: runs of opaque fills without blending (which a software GPU pays
// for per pixel), the rest blended, a draw call per run.
class GlCanvas {
public:
    explicit GlCanvas(GlyphAtlas& atlas);
    ~GlCanvas();
    GlCanvas(const GlCanvas&) = delete;
    GlCanvas& operator=(const GlCanvas&) = delete;

    bool init(const GlApi& gl, std::string& error);
    void release();

    void begin(int width, int height);
    // A convex polygon as a fan from its first point.
    void fillPolygon(const engine::Vec2* points, std::size_t count, engine::Color colour);
    void fillRect(float x, float y, float w, float h, engine::Color colour);
    // A line `width` pixels wide.
    void line(engine::Vec2 a, engine::Vec2 b, float width, engine::Color colour);
    // Corners top left, top right, bottom right, bottom left; texture coordinates likewise.
    void quad(const engine::Vec2 (&corners)[4], float u0, float v0, float u1, float v1,
              engine::Color colour);
    // Draws what was queued into the bound frame buffer.
    void flush();

    int drawCalls() const { return drawCalls_; }

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t rgba[4];
    };
    void vertex(engine::Vec2 p, float u, float v, const std::uint8_t (&rgba)[4]);
    // Marks where the triangles about to be queued start a run of the other kind.
    void run(bool blended);

    GlyphAtlas& atlas_;
    const GlApi* gl_ = nullptr;
    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0;
    std::size_t capacity_ = 0;
    std::vector<Vertex> vertices_;
    struct Run {
        std::size_t first;  // vertex
        bool blended;
    };
    std::vector<Run> runs_;
    int width_ = 1, height_ = 1;
    int drawCalls_ = 0;
};

}  // namespace app
