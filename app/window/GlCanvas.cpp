/*
 * Queues tinted, textured triangles on the CPU and sends them to GL in one batch. A frame starts
 * with begin, the fill, line and quad calls append to vertices_ while run() notes in runs_ where
 * blending has to change, and flush uploads the lot and draws it run by run. init must have
 * succeeded before a flush with anything queued, and release needs the context still current
 * because it deletes GL objects.
 */
#include "app/window/GlCanvas.h"

#include <cmath>
#include <cstddef>

#include "app/window/GlyphAtlas.h"

namespace app {

using engine::Color;
using engine::Vec2;

namespace {

// Maps pixels to clip space and turns y over, as GL's y points up: on an 800x600 surface the pixel
// (400, 150) becomes (0, 0.5).
const char* CanvasVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
uniform vec2 u_size;
out vec2 v_uv;
out vec4 v_colour;
void main() {
    v_uv = a_uv;
    v_colour = a_colour;
    gl_Position = vec4(a_position.x / u_size.x * 2.0 - 1.0, 1.0 - a_position.y / u_size.y * 2.0,
                       0.0, 1.0);
}
)";

const char* CanvasFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_atlas;
in vec2 v_uv;
in vec4 v_colour;
layout(location = 0) out vec4 o_colour;
void main() {
    o_colour = texture(u_atlas, v_uv) * v_colour;
}
)";

// Clamped before scaling, so a channel outside 0 to 1 cannot wrap round in the byte. Halves round
// up: 0.5 gives 127.5, stored as 128.
std::uint8_t byte(float v) {
    return static_cast<std::uint8_t>(std::lround(engine::clamp01(v) * 255.0f));
}

}  // namespace

GlCanvas::GlCanvas(GlyphAtlas& atlas) : atlas_(atlas) {}

GlCanvas::~GlCanvas() {
    release();
}

bool GlCanvas::init(const GlApi& gl, std::string& error) {
    release();
    gl_ = &gl;
    // gl_ is already set here, so after a failed build release() still cleans up and init can be
    // called again.
    if (!program_.build(gl, CanvasVertex, CanvasFragment, error)) return false;
    gl.GenVertexArrays(1, &vao_);
    gl.GenBuffers(1, &vbo_);
    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                           reinterpret_cast<const void*>(offsetof(Vertex, u)));
    gl.EnableVertexAttribArray(2);
    // GL_TRUE scales the bytes 0 to 255 to 0.0 to 1.0 for the shader; the layout must follow the
    // order of the fields in Vertex.
    gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                           reinterpret_cast<const void*>(offsetof(Vertex, rgba)));
    gl.BindVertexArray(0);
    return true;
}

void GlCanvas::release() {
    // gl_ is null before init and after a release, which makes a repeated release harmless.
    if (!gl_) return;
    if (vao_) gl_->DeleteVertexArrays(1, &vao_);
    if (vbo_) gl_->DeleteBuffers(1, &vbo_);
    vao_ = vbo_ = 0;
    // The capacity belonged to the deleted buffer; a new buffer starts with no storage.
    capacity_ = 0;
    program_.release();
    gl_ = nullptr;
}

void GlCanvas::begin(int width, int height) {
    // At least 1, because the vertex shader divides by both sizes.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    vertices_.clear();
    runs_.clear();
    drawCalls_ = 0;
}

void GlCanvas::run(bool blended) {
    // Has to be called before the vertices are pushed, since the current count becomes the run's
    // first vertex. Two opaque rectangles and then a glyph give the runs {0, false} and {12,
    // true}.
    if (runs_.empty() || runs_.back().blended != blended) runs_.push_back({vertices_.size(), blended});
}

void GlCanvas::vertex(Vec2 p, float u, float v, const std::uint8_t (&c)[4]) {
    vertices_.push_back({p.x, p.y, u, v, {c[0], c[1], c[2], c[3]}});
}

void GlCanvas::fillPolygon(const Vec2* points, std::size_t count, Color colour) {
    // An alpha of 0.002 is 0.51 of 255, so what is dropped here would have been at most one step
    // of alpha.
    if (count < 3 || colour.a <= 0.002f) return;
    const std::uint8_t c[4] = {byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a)};
    const float u = atlas_.whiteU(), v = atlas_.whiteV();
    // Judged on the rounded byte, not the float: an alpha of 0.999 is stored as 255 and counts as
    // opaque.
    run(c[3] < 255);
    // n points make n - 2 triangles; a rectangle gives (0, 1, 2) and (0, 2, 3).
    for (std::size_t i = 1; i + 1 < count; ++i) {
        vertex(points[0], u, v, c);
        vertex(points[i], u, v, c);
        vertex(points[i + 1], u, v, c);
    }
}

void GlCanvas::fillRect(float x, float y, float w, float h, Color colour) {
    const Vec2 p[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    fillPolygon(p, 4, colour);
}

void GlCanvas::line(Vec2 a, Vec2 b, float width, Color colour) {
    const Vec2 d = b - a;
    const float length = d.length();
    if (length < 1e-4f) return;
    // The normal scaled to half the width: for d = (10, 0) and width 2 the factor is 0.1 and n is
    // (0, 1). The length check above keeps the division from blowing up.
    const Vec2 n = Vec2{-d.y, d.x} * (width * 0.5f / length);
    const Vec2 p[4] = {a + n, b + n, b - n, a - n};
    fillPolygon(p, 4, colour);
}

void GlCanvas::quad(const Vec2 (&k)[4], float u0, float v0, float u1, float v1, Color colour) {
    if (colour.a <= 0.002f) return;
    const std::uint8_t c[4] = {byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a)};
    run(true);  // glyphs and pictures have soft edges
    vertex(k[0], u0, v0, c);
    vertex(k[1], u1, v0, c);
    vertex(k[2], u1, v1, c);
    vertex(k[0], u0, v0, c);
    vertex(k[2], u1, v1, c);
    vertex(k[3], u0, v1, c);
}

void GlCanvas::flush() {
    if (vertices_.empty()) return;
    const GlApi& gl = *gl_;
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    // Alpha has its own factors so that an opaque target stays opaque: half-transparent over 1
    // gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    atlas_.bind();
    gl.Uniform1i(program_.uniform("u_atlas"), 0);
    gl.Uniform2f(program_.uniform("u_size"), static_cast<float>(width_),
                 static_cast<float>(height_));
    gl.BindVertexArray(vao_);
    gl.stream(vbo_, capacity_, vertices_.data(), vertices_.size() * sizeof(Vertex));
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        // A run stores only its start; it ends where the next one starts, or at the last vertex.
        const std::size_t end = i + 1 < runs_.size() ? runs_[i + 1].first : vertices_.size();
        if (runs_[i].blended)
            gl.Enable(GL_BLEND);
        else
            gl.Disable(GL_BLEND);
        gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(runs_[i].first),
                      static_cast<GLsizei>(end - runs_[i].first));
        ++drawCalls_;
    }
    gl.BindVertexArray(0);
    // Emptied so that a second flush in the same frame does not draw these again; drawCalls_ keeps
    // counting until the next begin.
    vertices_.clear();
    runs_.clear();
}

}  // namespace app
