#include "app/window/GlSceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Shape.h"

namespace app {

using engine::Color;
using engine::Vec3;

namespace {

constexpr int InstanceFloats = 20;
constexpr int BillboardFloats = 9;
// Emissive surfaces glow this much wider than themselves, at least this wide.
constexpr float EmissionGlowScale = 1.8f;
constexpr float EmissionGlowMin = 0.35f;
constexpr float EmissionGlowAlpha = 0.55f;
// The ripples repeat every this many world units.
constexpr float WaveTile = 24.0f;
// Shadows sit this far above the ground, and in depth above its top layer.
constexpr float ShadowLift = 0.03f;
// Each ground layer lies this much nearer in depth (normalised device units, about 64 steps
// of a 24-bit buffer) than the one below it.
constexpr float LayerBias = 7.6e-6f;

// The solid shapes' vertex stage; the water's adds the world position under WAVES.
const char* SolidVertexBody = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_row0;
layout(location = 2) in vec4 a_row1;
layout(location = 3) in vec4 a_row2;
layout(location = 4) in vec4 a_colour;
layout(location = 5) in vec4 a_emission;
layout(location = 6) in vec3 a_normal;
uniform mat4 u_viewProj;
uniform vec4 u_depthRow;
uniform float u_layerBias;
uniform vec3 u_eye;
uniform vec3 u_toSun;
out float v_depth;
flat out vec3 v_colour;
flat out float v_alpha;
#ifdef WAVES
out vec2 v_ground;
#endif
// Flat shading, lit once per vertex: every vertex of a triangle carries the face's normal,
// taken through the cofactor matrix (the inverse transpose up to scale, and defined for a
// plane squashed flat) and turned toward the eye, which also lights a plane seen from below.
void main() {
    vec4 p = vec4(a_position, 1.0);
    vec3 w = vec3(dot(a_row0, p), dot(a_row1, p), dot(a_row2, p));
    vec3 c0 = vec3(a_row0.x, a_row1.x, a_row2.x);
    vec3 c1 = vec3(a_row0.y, a_row1.y, a_row2.y);
    vec3 c2 = vec3(a_row0.z, a_row1.z, a_row2.z);
    vec3 n = normalize(a_normal.x * cross(c1, c2) + a_normal.y * cross(c2, c0) +
                       a_normal.z * cross(c0, c1));
    if (dot(n, u_eye - w) < 0.0) n = -n;
    float light = 0.45 + 0.55 * max(0.0, dot(n, u_toSun));
    v_colour = a_colour.rgb * light + a_emission.rgb;
    v_alpha = a_colour.a;
    v_depth = dot(u_depthRow, vec4(w, 1.0));
#ifdef WAVES
    v_ground = w.xz;
#endif
    gl_Position = u_viewProj * vec4(w, 1.0);
    // Ground layers (emission alpha) are pulled toward the eye by their rank.
    gl_Position.z -= a_emission.a * u_layerBias * gl_Position.w;
}
)";

const char* SolidFragment = R"(#version 300 es
precision highp float;
in float v_depth;
flat in vec3 v_colour;
flat in float v_alpha;
uniform vec3 u_fogColour;
uniform vec2 u_fog;
layout(location = 0) out vec4 o_colour;
void main() {
    vec3 c = v_colour;
    float fog = clamp((v_depth - u_fog.x) * u_fog.y, 0.0, 1.0);
    o_colour = vec4(mix(c, u_fogColour, fog), v_alpha);
}
)";

// A surface whose texture scrolls (the harbour's water) has no picture to scroll here, so it
// gets crossing ripples instead, moved by the texture offset: one repeat of the pattern per
// tile and whole waves across it, so the offset wrapping from one to zero shows no jump.
const char* WaterFragment = R"(#version 300 es
precision highp float;
in float v_depth;
flat in vec3 v_colour;
flat in float v_alpha;
in vec2 v_ground;
uniform vec3 u_fogColour;
uniform vec2 u_fog;
uniform vec2 u_scroll;
uniform float u_tile;
layout(location = 0) out vec4 o_colour;
void main() {
    vec2 p = (v_ground / u_tile + u_scroll) * 6.2831853;
    float crest = sin(2.0 * p.x + p.y) + sin(-p.x + 3.0 * p.y + 1.3 * sin(2.0 * p.x));
    // Calm toward the distance, where the waves would be finer than a pixel.
    crest *= 1.0 - smoothstep(25.0, 110.0, v_depth);
    float foam = smoothstep(1.2, 1.9, crest);
    vec3 c = v_colour * (0.94 + 0.07 * crest) + vec3(0.22, 0.26, 0.3) * foam;
    float fog = clamp((v_depth - u_fog.x) * u_fog.y, 0.0, 1.0);
    o_colour = vec4(mix(c, u_fogColour, fog), v_alpha);
}
)";

// The haze at and below the horizon, the clear colour from u_hazeTop of the way up. Worked out at the
// corners of a screen-wide grid and blended across its cells: per pixel that is one colour to
// interpolate, which costs a software rasteriser half what the direction's maths did.
const char* SkyVertex = R"(#version 300 es
uniform mat3 u_rotation;
uniform vec2 u_halfExtent;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec2 u_cells;
uniform float u_hazeTop;
out vec3 v_colour;
void main() {
    const ivec2 corners[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0),
                                      ivec2(1, 1), ivec2(0, 1));
    ivec2 cells = ivec2(u_cells);
    int cell = gl_VertexID / 6;
    ivec2 at = ivec2(cell % cells.x, cell / cells.x) + corners[gl_VertexID % 6];
    vec2 p = vec2(at) / u_cells * 2.0 - 1.0;
    vec3 d = u_rotation * vec3(p * u_halfExtent, 1.0);
    float t = clamp(d.y / length(d) / u_hazeTop, 0.0, 1.0);
    v_colour = mix(u_horizon, u_top, t);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* SkyFragment = R"(#version 300 es
precision mediump float;
in vec3 v_colour;
layout(location = 0) out vec4 o_colour;
void main() {
    o_colour = vec4(v_colour, 1.0);
}
)";

// Cells across and up the sky grid: fine enough that the blend between corners shows no kink.
constexpr int SkyColumns = 8, SkyRows = 32;
// The haze fades into the clear colour up to this sine of the height above the horizon.
constexpr float SkyHazeTop = 0.4f;

const char* DiscVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_corner;
layout(location = 2) in vec4 a_colour;
uniform mat4 u_viewProj;
uniform vec4 u_depthRow;
uniform float u_bias;
out vec2 v_corner;
out vec4 v_colour;
out float v_depth;
void main() {
    v_corner = a_corner;
    v_colour = a_colour;
    v_depth = dot(u_depthRow, vec4(a_position, 1.0));
    gl_Position = u_viewProj * vec4(a_position, 1.0);
    gl_Position.z -= u_bias * gl_Position.w;
}
)";

// Glows fade evenly to their rim; shadows keep a dark core and a soft edge.
const char* DiscFragment = R"(#version 300 es
precision highp float;
in vec2 v_corner;
in vec4 v_colour;
in float v_depth;
uniform int u_shadow;
uniform vec2 u_fog;
layout(location = 0) out vec4 o_colour;
void main() {
    float r = length(v_corner);
    if (r >= 1.0) discard;
    float a = u_shadow == 1 ? 1.0 - smoothstep(0.3, 1.0, r) : 1.0 - r;
    float fog = clamp((v_depth - u_fog.x) * u_fog.y, 0.0, 1.0);
    o_colour = vec4(v_colour.rgb, v_colour.a * a * (1.0 - fog));
}
)";

Color withAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

void storeRows(const Affine& a, float* out) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) out[r * 4 + c] = a.m[r][c];
}

void storeColour(Color c, float* out) {
    out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
}

// Ground: planes, and boxes thin and wide enough to be roads and pavements, lying flat.
bool groundLike(engine::ShapeKind kind, const Affine& world, float& topY) {
    const Vec3 up = world.applyLinear(Vec3::up());
    const float height = up.length();
    const Vec3 c = world.translation();
    if (kind == engine::ShapeKind::Plane) {
        topY = c.y;
        return true;
    }
    if (kind != engine::ShapeKind::Box || height < 1e-6f || std::fabs(up.y) < 0.95f * height)
        return false;
    const float across = std::min(world.applyLinear(Vec3::right()).length(),
                                  world.applyLinear(Vec3::forward()).length());
    if (height > 0.6f || across < 4 * height) return false;
    topY = c.y + height * 0.5f;
    return true;
}

// A perpendicular of unit length.
Vec3 anyPerpendicular(Vec3 n) {
    const Vec3 t = std::fabs(n.y) < 0.9f ? engine::cross(n, Vec3::up())
                                         : engine::cross(n, Vec3::right());
    return t.normalized();
}

}  // namespace

GlSceneRenderer::GlSceneRenderer() = default;

GlSceneRenderer::~GlSceneRenderer() {
    release();
}

GlSceneRenderer::Look GlSceneRenderer::lookFor(Color clear) {
    Look look;
    look.skyTop = withAlpha(clear, 1);
    look.horizon = withAlpha(engine::lerp(clear, Color::white(), 0.55f), 1);
    return look;
}

Vec3 GlSceneRenderer::lightDirection() {
    return Vec3{0.4f, -1.0f, 0.6f}.normalized();
}

bool GlSceneRenderer::init(const GlApi& gl, std::string& error) {
    release();
    gl_ = &gl;
    // Appended rather than concatenated with +: GCC 12 at -O2 warns falsely (-Warray-bounds)
    // about the moved temporary.
    std::string solidVertex = "#version 300 es";
    solidVertex += SolidVertexBody;
    std::string waterVertex = "#version 300 es\n#define WAVES 1";
    waterVertex += SolidVertexBody;
    if (!solid_.build(gl, solidVertex.c_str(), SolidFragment, error) ||
        !water_.build(gl, waterVertex.c_str(), WaterFragment, error) ||
        !sky_.build(gl, SkyVertex, SkyFragment, error) ||
        !disc_.build(gl, DiscVertex, DiscFragment, error))
        return false;
    gl.GenVertexArrays(1, &skyVao_);
    gl.GenBuffers(1, &instanceVbo_);
    for (auto [vao, vbo] : {std::pair{&glowVao_, &glowVbo_}, std::pair{&shadowVao_, &shadowVbo_}}) {
        gl.GenVertexArrays(1, vao);
        gl.GenBuffers(1, vbo);
        gl.BindVertexArray(*vao);
        gl.BindBuffer(GL_ARRAY_BUFFER, *vbo);
        const GLsizei stride = BillboardFloats * sizeof(float);
        gl.EnableVertexAttribArray(0);
        gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        gl.EnableVertexAttribArray(1);
        gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                               reinterpret_cast<const void*>(3 * sizeof(float)));
        gl.EnableVertexAttribArray(2);
        gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                               reinterpret_cast<const void*>(5 * sizeof(float)));
    }
    gl.BindVertexArray(0);
    return true;
}

void GlSceneRenderer::release() {
    if (!gl_) return;
    const GlApi& gl = *gl_;
    for (GpuMesh& m : gpu_) {
        gl.DeleteVertexArrays(1, &m.vao);
        gl.DeleteBuffers(1, &m.vbo);
        gl.DeleteBuffers(1, &m.ibo);
    }
    gpu_.clear();
    for (GLuint* vao : {&skyVao_, &glowVao_, &shadowVao_}) {
        if (*vao) gl.DeleteVertexArrays(1, vao);
        *vao = 0;
    }
    for (GLuint* vbo : {&instanceVbo_, &glowVbo_, &shadowVbo_}) {
        if (*vbo) gl.DeleteBuffers(1, vbo);
        *vbo = 0;
    }
    instanceCapacity_ = glowCapacity_ = shadowCapacity_ = 0;
    solid_.release();
    water_.release();
    sky_.release();
    disc_.release();
    gl_ = nullptr;
}

int GlSceneRenderer::gpuMesh(const ShapeMesh& mesh) {
    for (std::size_t i = 0; i < gpu_.size(); ++i)
        if (gpu_[i].source == &mesh) return static_cast<int>(i);
    // Each face's corners once, with the face's normal, fanned into triangles by index: a
    // software GPU shades a vertex once however many of the face's triangles share it.
    std::vector<float> v;
    std::vector<std::uint16_t> indices;
    for (const ShapeMesh::Face& f : mesh.faces) {
        const Vec3 a = mesh.corner(f, 0);
        const Vec3 n = engine::cross(mesh.corner(f, 1) - a, mesh.corner(f, 2) - a).normalized();
        const auto first = static_cast<std::uint16_t>(v.size() / 6);
        for (int i = 0; i < f.count; ++i) {
            const Vec3 p = mesh.corner(f, i);
            v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        }
        for (int i = 1; i + 1 < f.count; ++i)
            for (int k : {0, i, i + 1}) indices.push_back(static_cast<std::uint16_t>(first + k));
    }
    const GlApi& gl = *gl_;
    GpuMesh g;
    g.source = &mesh;
    g.indexCount = static_cast<GLsizei>(indices.size());
    gl.GenVertexArrays(1, &g.vao);
    gl.GenBuffers(1, &g.vbo);
    gl.GenBuffers(1, &g.ibo);
    gl.BindVertexArray(g.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
                  GL_STATIC_DRAW);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);  // kept by the vertex array
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                  static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)), indices.data(),
                  GL_STATIC_DRAW);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    gl.EnableVertexAttribArray(6);
    gl.VertexAttribPointer(6, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                           reinterpret_cast<const void*>(3 * sizeof(float)));
    for (GLuint a = 1; a <= 5; ++a) {
        gl.EnableVertexAttribArray(a);
        gl.VertexAttribDivisor(a, 1);
    }
    gl.BindVertexArray(0);
    gpu_.push_back(g);
    return static_cast<int>(gpu_.size() - 1);
}

void GlSceneRenderer::begin(const CameraView& view, int width, int height, const Look& look) {
    projection_.emplace(view, static_cast<float>(width), static_cast<float>(height));
    look_ = look;
    stats_ = {};
    instances_.clear();
    glows_.clear();
    lights_.clear();
    shadows_.clear();

    // Column-major projection of the view space (x right, y up, z forward) times the view.
    const ViewProjection& vp = *projection_;
    const float n = vp.nearClip(), f = vp.farClip();
    const float p[4][4] = {{1 / vp.tanHalfX(), 0, 0, 0},
                           {0, 1 / vp.tanHalfY(), 0, 0},
                           {0, 0, (f + n) / (f - n), -2 * f * n / (f - n)},
                           {0, 0, 1, 0}};
    float v[4][4] = {};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) v[r][c] = vp.worldToView().m[r][c];
    v[3][3] = 1;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += p[r][k] * v[k][c];
            viewProj_[c * 4 + r] = s;
        }
}

void GlSceneRenderer::addShape(const engine::Shape& shape) {
    const engine::Transform& t = shape.transform();
    const Vec3 scale = t.lossyScale().scaled(ShapeMeshes::meshScale(shape.kind(), shape.size()));
    const engine::Material* m = shape.material();
    const engine::Vec2 scroll = m ? m->mainTextureOffset() : engine::Vec2{};
    const bool scrolls = scroll.x != 0 || scroll.y != 0;
    addSolid(shape.kind(), shape.size(), Affine::trs(t.position(), t.rotation(), scale),
             shape.surfaceColour(), m ? m->emitted() : Color::black(),
             scrolls ? &scroll : nullptr);
}

void GlSceneRenderer::addSolid(engine::ShapeKind kind, Vec3 size, const Affine& world,
                               Color surface, Color emission, const engine::Vec2* ripples) {
    if (surface.a <= 0.004f) return;
    const ViewProjection& vp = *projection_;
    const ShapeMesh& mesh = meshes_.mesh(kind, size);
    const Affine toView = vp.worldToView() * world;
    const float radius = mesh.radius * toView.maxAxisScale();
    if (!vp.sphereVisible(toView.translation(), radius)) {
        ++stats_.culled;
        return;
    }
    ++stats_.shapes;
    Instance& in = instances_.emplace_back();
    in.mesh = gpuMesh(mesh);
    in.mirrored = world.determinant() < 0;
    in.flat = mesh.flat;
    in.depth = toView.translation().z;
    in.ground = surface.a >= 0.996f && groundLike(kind, world, in.top);
    in.waves = ripples != nullptr;
    in.scroll[0] = ripples ? ripples->x : 0;
    in.scroll[1] = ripples ? ripples->y : 0;
    storeRows(world, in.data);
    storeColour(surface, in.data + 12);
    storeColour(emission, in.data + 16);
    in.data[19] = 0;  // the ground layer's rank, set when drawn
    if (emission.r + emission.g + emission.b > 0.05f)
        addGlow(world.translation(), std::max(EmissionGlowMin, radius * EmissionGlowScale),
                withAlpha(emission, EmissionGlowAlpha));
}

void GlSceneRenderer::makeBillboard(Vec3 c, Vec3 across, Vec3 up, Color colour,
                                    Billboard& out) const {
    const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 6; ++i) {
        const float x = corners[i][0], y = corners[i][1];
        const Vec3 p = c + across * x + up * y;
        float* v = out.v[i];
        v[0] = p.x, v[1] = p.y, v[2] = p.z, v[3] = x, v[4] = y;
        storeColour(colour, v + 5);
    }
}

void GlSceneRenderer::addGlow(Vec3 world, float radius, Color colour, bool light) {
    const ViewProjection& vp = *projection_;
    const Vec3 c = vp.toView(world);
    if (radius <= 0 || colour.a <= 0.004f || !vp.sphereVisible(c, radius)) return;
    const engine::Quat q = vp.view().rotation.normalized();
    makeBillboard(world, (q * Vec3::right()) * radius, (q * Vec3::up()) * radius, colour,
                  (light ? lights_ : glows_).emplace_back());
    ++stats_.glows;
}

void GlSceneRenderer::addShadow(Vec3 point, Vec3 normal, float radius, float strength) {
    if (radius <= 0 || strength <= 0.004f) return;
    const ViewProjection& vp = *projection_;
    if (!vp.sphereVisible(vp.toView(point), radius)) return;
    const Vec3 n = normal.length() > 1e-4f ? normal.normalized() : Vec3::up();
    const Vec3 t = anyPerpendicular(n), b = engine::cross(n, t);
    makeBillboard(point + n * ShadowLift, t * radius, b * radius,
                  Color{0, 0, 0, engine::clamp01(strength)}, shadows_.emplace_back());
    ++stats_.shadows;
}

void GlSceneRenderer::drawInstances(const std::vector<Instance*>& list, std::size_t base) {
    const GlApi& gl = *gl_;
    std::size_t first = 0;
    while (first < list.size()) {
        const Instance& head = *list[first];
        std::size_t end = first + 1;
        // The ground and see-through shapes keep their order, so only neighbours batch.
        while (end < list.size() && list[end]->mesh == head.mesh &&
               list[end]->mirrored == head.mirrored && list[end]->waves == head.waves &&
               list[end]->scroll[0] == head.scroll[0] && list[end]->scroll[1] == head.scroll[1])
            ++end;
        const GpuMesh& m = gpu_[static_cast<std::size_t>(head.mesh)];
        if (head.waves) {
            water_.use();
            gl.Uniform2f(water_.uniform("u_scroll"), head.scroll[0], head.scroll[1]);
        }
        if (head.flat)
            gl.Disable(GL_CULL_FACE);
        else
            gl.Enable(GL_CULL_FACE);
        // Mesh faces wind clockwise seen from outside, in the world's left-handed axes.
        gl.FrontFace(head.mirrored ? GL_CCW : GL_CW);
        gl.BindVertexArray(m.vao);
        gl.BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        const std::size_t offset = (base + first) * InstanceFloats * sizeof(float);
        for (GLuint a = 0; a < 5; ++a)
            gl.VertexAttribPointer(a + 1, 4, GL_FLOAT, GL_FALSE, InstanceFloats * sizeof(float),
                                   reinterpret_cast<const void*>(offset + a * 4 * sizeof(float)));
        gl.DrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                 static_cast<GLsizei>(end - first));
        ++stats_.drawCalls;
        if (head.waves) solid_.use();
        first = end;
    }
}

void GlSceneRenderer::drawBillboards(const std::vector<Billboard>& list, GLuint vao, GLuint vbo,
                                     bool shadow, std::size_t lightsFrom) {
    if (list.empty()) return;
    const GlApi& gl = *gl_;
    gl.stream(vbo, shadow ? shadowCapacity_ : glowCapacity_, list.data(),
              list.size() * sizeof(Billboard));
    gl.Uniform1i(disc_.uniform("u_shadow"), shadow ? 1 : 0);
    gl.BindVertexArray(vao);
    const std::size_t split = std::min(lightsFrom, list.size());
    if (split > 0) {
        gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(split * 6));
        ++stats_.drawCalls;
    }
    if (split < list.size()) {
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(split * 6),
                      static_cast<GLsizei>((list.size() - split) * 6));
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                             GL_ONE_MINUS_SRC_ALPHA);
        ++stats_.drawCalls;
    }
}

void GlSceneRenderer::draw() {
    const GlApi& gl = *gl_;
    const ViewProjection& vp = *projection_;
    const float fogStart = std::clamp(look_.fogStart, 0.0f, 0.99f) * vp.farClip();
    const float fogInv = 1.0f / std::max(vp.farClip() - fogStart, 1e-3f);
    const Vec3 eye = vp.view().position;
    const Affine& wv = vp.worldToView();

    // Opaque shapes grouped by mesh, then the see-through ones far to near.
    ground_.clear();
    opaque_.clear();
    seeThrough_.clear();
    for (Instance& in : instances_)
        (in.ground ? ground_ : in.data[15] < 0.996f ? seeThrough_ : opaque_).push_back(&in);
    // Ground layers ranked from the lowest; drawn from the highest, so the depth test spares
    // every layer the pixels a higher one covers.
    std::stable_sort(ground_.begin(), ground_.end(), [](const Instance* a, const Instance* b) {
        if (a->top != b->top) return a->top > b->top;
        return a->mesh < b->mesh;
    });
    int layers = 0;
    for (auto it = ground_.rbegin(); it != ground_.rend(); ++it) {
        if (it != ground_.rbegin() && (*it)->top != (*(it - 1))->top) ++layers;
        (*it)->data[19] = static_cast<float>(layers);
    }
    // Near to far within each mesh, for the same reason.
    std::sort(opaque_.begin(), opaque_.end(), [](const Instance* a, const Instance* b) {
        if (a->mesh != b->mesh) return a->mesh < b->mesh;
        if (a->mirrored != b->mirrored) return a->mirrored < b->mirrored;
        return a->depth < b->depth;
    });
    std::sort(seeThrough_.begin(), seeThrough_.end(),
              [](const Instance* a, const Instance* b) { return a->depth > b->depth; });
    upload_.clear();
    for (const auto* list : {&ground_, &opaque_, &seeThrough_})
        for (const Instance* in : *list) upload_.insert(upload_.end(), in->data, in->data + 20);
    if (!upload_.empty())
        gl.stream(instanceVbo_, instanceCapacity_, upload_.data(), upload_.size() * sizeof(float));

    // Cleared to the sky's colour overhead, which the sky then only needs to draw its haze on.
    gl.ClearColor(look_.skyTop.r, look_.skyTop.g, look_.skyTop.b, 1);
    gl.DepthMask(GL_TRUE);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.Disable(GL_BLEND);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LESS);
    gl.DepthMask(GL_TRUE);
    gl.CullFace(GL_BACK);
    const Vec3 toSun = -lightDirection();
    for (const GlProgram* p : {&water_, &solid_}) {
        p->use();
        gl.UniformMatrix4fv(p->uniform("u_viewProj"), 1, GL_FALSE, viewProj_);
        gl.Uniform4f(p->uniform("u_depthRow"), wv.m[2][0], wv.m[2][1], wv.m[2][2], wv.m[2][3]);
        gl.Uniform3f(p->uniform("u_eye"), eye.x, eye.y, eye.z);
        gl.Uniform3f(p->uniform("u_toSun"), toSun.x, toSun.y, toSun.z);
        gl.Uniform3f(p->uniform("u_fogColour"), look_.horizon.r, look_.horizon.g,
                     look_.horizon.b);
        gl.Uniform2f(p->uniform("u_fog"), fogStart, fogInv);
        gl.Uniform1f(p->uniform("u_layerBias"), LayerBias);
    }
    water_.use();
    gl.Uniform1f(water_.uniform("u_tile"), WaveTile);
    solid_.use();
    drawInstances(opaque_, ground_.size());
    drawInstances(ground_, 0);

    // The sky where nothing was drawn: it lies on the far plane, so the depth test leaves
    // only the uncovered pixels to shade. Above the haze it is the clear colour the frame
    // started with, so only the rows of cells that reach into the haze are drawn.
    gl.DepthFunc(GL_LEQUAL);
    gl.DepthMask(GL_FALSE);
    gl.Disable(GL_CULL_FACE);
    {
        const engine::Quat q = vp.view().rotation.normalized();
        const Vec3 r = q * Vec3::right(), u = q * Vec3::up(), f = q * Vec3::forward();
        const float focal = vp.height() * 0.5f / vp.tanHalfY();
        const float halfX = vp.width() * 0.5f / focal, halfY = vp.height() * 0.5f / focal;
        // Below the full clear colour somewhere along the row's lower or upper edge.
        auto hazy = [&](int edge) {
            const float py = static_cast<float>(edge) / SkyRows * 2 - 1;
            for (int c = 0; c <= SkyColumns; ++c) {
                const float px = static_cast<float>(c) / SkyColumns * 2 - 1;
                const Vec3 d = r * (px * halfX) + u * (py * halfY) + f;
                if (d.y / d.length() < SkyHazeTop * 0.999f) return true;
            }
            return false;
        };
        int lowRow = SkyRows, highRow = -1;
        for (int row = 0; row < SkyRows; ++row)
            if (hazy(row) || hazy(row + 1)) {
                lowRow = std::min(lowRow, row);
                highRow = row;
            }
        if (highRow >= lowRow) {
            sky_.use();
            const float rot[9] = {r.x, r.y, r.z, u.x, u.y, u.z, f.x, f.y, f.z};
            gl.UniformMatrix3fv(sky_.uniform("u_rotation"), 1, GL_FALSE, rot);
            gl.Uniform2f(sky_.uniform("u_halfExtent"), halfX, halfY);
            gl.Uniform2f(sky_.uniform("u_cells"), SkyColumns, SkyRows);
            gl.Uniform1f(sky_.uniform("u_hazeTop"), SkyHazeTop);
            gl.Uniform3f(sky_.uniform("u_top"), look_.skyTop.r, look_.skyTop.g, look_.skyTop.b);
            gl.Uniform3f(sky_.uniform("u_horizon"), look_.horizon.r, look_.horizon.g,
                         look_.horizon.b);
            gl.BindVertexArray(skyVao_);
            gl.DrawArrays(GL_TRIANGLES, lowRow * SkyColumns * 6,
                          (highRow - lowRow + 1) * SkyColumns * 6);
            ++stats_.drawCalls;
        }
    }

    // Everything blended from here on reads depth but leaves it alone.
    gl.DepthMask(GL_FALSE);
    gl.Enable(GL_BLEND);
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    disc_.use();
    gl.UniformMatrix4fv(disc_.uniform("u_viewProj"), 1, GL_FALSE, viewProj_);
    gl.Uniform4f(disc_.uniform("u_depthRow"), wv.m[2][0], wv.m[2][1], wv.m[2][2], wv.m[2][3]);
    gl.Uniform2f(disc_.uniform("u_fog"), fogStart, fogInv);
    gl.Disable(GL_CULL_FACE);
    gl.Uniform1f(disc_.uniform("u_bias"), LayerBias * static_cast<float>(layers + 1));
    drawBillboards(shadows_, shadowVao_, shadowVbo_, true, shadows_.size());
    gl.Uniform1f(disc_.uniform("u_bias"), 0);

    if (!seeThrough_.empty()) {
        solid_.use();
        drawInstances(seeThrough_, ground_.size() + opaque_.size());
        gl.Disable(GL_CULL_FACE);
        disc_.use();
    }
    // Smoke over what is behind, then the light added, in one upload.
    const std::size_t smoke = glows_.size();
    glows_.insert(glows_.end(), lights_.begin(), lights_.end());
    drawBillboards(glows_, glowVao_, glowVbo_, false, smoke);

    gl.BindVertexArray(0);
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_DEPTH_TEST);
    gl.FrontFace(GL_CCW);
}

}  // namespace app
