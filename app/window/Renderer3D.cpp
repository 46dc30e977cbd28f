#include "app/window/Renderer3D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Shape.h"

namespace app {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float Ambient = 0.45f;
constexpr float Diffuse = 0.55f;
// The rasteriser is handed nothing further than this many screen widths off centre.
constexpr float GuardBand = 3.0f;
constexpr int MaxPolygon = 24;
constexpr int GlowSegments = 12;
// SDL's software rasteriser fills a triangle of one colour many times faster than a shaded one,
// so every polygon is drawn in one colour: fog is taken per slab of depth, thin enough that
// neighbouring slabs differ by this share of the fog (about four steps of 255).
constexpr float FogStep = 0.016f;
constexpr float MinSlabPixels = 8.0f;
// The sky goes from the haze to its top colour in this many bands.
constexpr int SkyBands = 40;
// Up to this height above the horizon (as the sine of the elevation) the sky is graded.
constexpr float SkyGradeHeight = 0.4f;
// The rasteriser also scans every pixel of a triangle's bounding box, so a long slanted sliver
// (a road seen down its length) costs as much as the whole box: polygons whose box is this many
// times their area, and this large, are cut into bands this tall.
constexpr float BandWaste = 3.0f;
constexpr float BandMinBox = 6000.0f;
constexpr float BandHeight = 24.0f;

// A half-space `dot(n, p) + d >= 0`.
struct ClipPlane {
    Vec3 n;
    float d;
    float distance(Vec3 p) const { return engine::dot(n, p) + d; }
};

// Sutherland-Hodgman against one plane; returns the new vertex count.
int clipPolygon(const Vec3* in, int count, Vec3* out, const ClipPlane& plane) {
    int n = 0;
    for (int i = 0; i < count && n < MaxPolygon; ++i) {
        const Vec3 a = in[i], b = in[(i + 1) % count];
        const float da = plane.distance(a), db = plane.distance(b);
        if (da >= 0) out[n++] = a;
        // Computed from the inner end, so the two faces sharing an edge cut it at the very
        // same point and no seam opens between them.
        if ((da >= 0) != (db >= 0) && n < MaxPolygon)
            out[n++] = da >= 0 ? a + (b - a) * (da / (da - db)) : b + (a - b) * (db / (db - da));
    }
    return n;
}

// The same for a screen polygon against the half-plane `a x + b y + c >= 0`.
int clipScreen(const SDL_FPoint* in, int count, SDL_FPoint* out, float a, float b, float c) {
    int n = 0;
    for (int i = 0; i < count && n < MaxPolygon; ++i) {
        const SDL_FPoint p = in[i], q = in[(i + 1) % count];
        const float dp = a * p.x + b * p.y + c, dq = a * q.x + b * q.y + c;
        if (dp >= 0) out[n++] = p;
        if ((dp >= 0) != (dq >= 0) && n < MaxPolygon) {
            const SDL_FPoint from = dp >= 0 ? p : q, to = dp >= 0 ? q : p;
            const float t = dp >= 0 ? dp / (dp - dq) : dq / (dq - dp);
            out[n++] = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        }
    }
    return n;
}

Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(engine::clamp01(v) * 255.0f));
}

SDL_Color toSdl(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Color withAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

// Flat shading: ambient plus the sun on the side facing it (`facing` is the cosine between the
// unit normal and the way back to the sun), emission on top.
Color lit(Color s, Color e, float facing) {
    const float k = Ambient + Diffuse * std::max(0.0f, facing);
    return {s.r * k + e.r, s.g * k + e.g, s.b * k + e.b, s.a};
}

// Ground: planes, and boxes thin and wide enough to be roads and pavements, lying flat. Drawn
// lowest first before anything else, so the painter's sort never puts a road over a car.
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

}  // namespace

Renderer3D::Renderer3D() = default;
Renderer3D::~Renderer3D() = default;

Renderer3D::Look Renderer3D::lookFor(Color clear) {
    Look look;
    look.skyTop = withAlpha(clear, 1);
    look.horizon = withAlpha(engine::lerp(clear, Color::white(), 0.55f), 1);
    return look;
}

Vec3 Renderer3D::lightDirection() {
    return Vec3{0.4f, -1.0f, 0.6f}.normalized();
}

Color Renderer3D::shade(Color s, Color e, Vec3 n) {
    return lit(s, e, -engine::dot(n.normalized(), lightDirection()));
}

void Renderer3D::begin(const CameraView& view, int width, int height, const Look& look) {
    projection_.emplace(view, static_cast<float>(width), static_cast<float>(height));
    look_ = look;
    lightView_ = projection_->worldToView().applyLinear(lightDirection());
    const float farClip = projection_->farClip();
    fogStart_ = std::clamp(look.fogStart, 0.0f, 0.99f) * farClip;
    fogInvRange_ = 1.0f / std::max(farClip - fogStart_, 1e-3f);
    stats_ = {};
    vertices_.clear();
    keys_.clear();
    runs_.clear();
    indices_.clear();
    buildSky();
}

Color Renderer3D::grade(Color c) const {
    if (!look_.clampColours) return c;
    return {engine::clampf(c.r, look_.clampMin.r, look_.clampMax.r),
            engine::clampf(c.g, look_.clampMin.g, look_.clampMax.g),
            engine::clampf(c.b, look_.clampMin.b, look_.clampMax.b), c.a};
}

Vec2 Renderer3D::ripple(Vec2 p) const {
    if (look_.rippleStrength <= 0) return p;
    const float h = projection_->height();
    const float wave =
        std::sin(2 * engine::Pi * look_.rippleFrequency * p.y / h + look_.ripplePhase);
    return {p.x + wave * look_.rippleStrength * projection_->width(), p.y};
}

SDL_Vertex Renderer3D::screenVertex(Vec2 screen, SDL_Color colour) const {
    const Vec2 p = ripple(screen);
    return SDL_Vertex{{p.x, p.y}, colour, {0, 0}};
}

float Renderer3D::fogAt(float depth) const {
    return engine::clamp01((depth - fogStart_) * fogInvRange_);
}

SDL_Color Renderer3D::finalColour(Color c, float fog) const {
    return toSdl(
        grade({engine::lerpf(c.r, look_.horizon.r, fog), engine::lerpf(c.g, look_.horizon.g, fog),
               engine::lerpf(c.b, look_.horizon.b, fog), c.a}));
}

// The part of the screen above the horizon, in bands from the haze at the horizon to the clear
// colour overhead. Below it the frame keeps the haze (where no ground covers it, it reads as
// distance).
void Renderer3D::buildSky() {
    sky_.clear();
    const ViewProjection& vp = *projection_;
    const float w = vp.width(), h = vp.height();
    // The world height of the ray through a screen point (for a ray of unit forward length) is
    // linear in the point: g = gx x + gy y + g0, zero along the horizon.
    const engine::Quat q = vp.view().rotation.normalized();
    const Vec3 r = q * Vec3::right(), u = q * Vec3::up(), f = q * Vec3::forward();
    const float focal = h * 0.5f / vp.tanHalfY();
    const float gx = r.y / focal, gy = -u.y / focal;
    const float g0 = f.y - gx * w * 0.5f - gy * h * 0.5f;
    const SDL_FPoint screen[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    for (int band = 0; band <= SkyBands; ++band) {
        // Between the heights lo and hi; the last band reaches up without end.
        const float lo = SkyGradeHeight * static_cast<float>(band) / SkyBands;
        const float hi = SkyGradeHeight * static_cast<float>(band + 1) / SkyBands;
        SDL_FPoint above[MaxPolygon], piece[MaxPolygon];
        int n = clipScreen(screen, 4, above, gx, gy, g0 - lo);
        if (band < SkyBands)
            n = clipScreen(above, n, piece, -gx, -gy, hi - g0);
        else
            std::copy(above, above + n, piece);
        if (n < 3) continue;
        const float t = std::min(1.0f, (static_cast<float>(band) + 0.5f) / SkyBands);
        const SDL_Color c = toSdl(grade(engine::lerp(look_.horizon, look_.skyTop, t)));
        for (int i = 1; i + 1 < n; ++i)
            for (int k : {0, i, i + 1}) sky_.push_back(screenVertex({piece[k].x, piece[k].y}, c));
    }
}

void Renderer3D::addShape(const engine::Shape& shape) {
    const engine::Transform& t = shape.transform();
    const Vec3 scale = t.lossyScale().scaled(ShapeMeshes::meshScale(shape.kind(), shape.size()));
    const engine::Material* m = shape.material();
    addSolid(shape.kind(), shape.size(), Affine::trs(t.position(), t.rotation(), scale),
             shape.surfaceColour(), m ? m->emitted() : Color::black());
}

void Renderer3D::addSolid(engine::ShapeKind kind, Vec3 size, const Affine& world, Color surface,
                          Color emission) {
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

    float topY = 0;
    const bool ground = groundLike(kind, world, topY);
    const int layer = ground ? 0 : 1;
    const float primary = ground ? std::fabs(vp.view().position.y - topY) : 0;

    scratch_.resize(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i)
        scratch_[i] = toView.apply(mesh.vertices[i]);
    // A mirroring scale turns the winding inside out.
    const float wind = toView.determinant() < 0 ? -1.0f : 1.0f;

    const float nearZ = vp.nearClip(), farZ = vp.farClip();
    const float gx = GuardBand * vp.tanHalfX(), gy = GuardBand * vp.tanHalfY();
    const ClipPlane planes[6] = {{{0, 0, 1}, -nearZ}, {{0, 0, -1}, farZ}, {{1, 0, gx}, 0},
                                 {{-1, 0, gx}, 0},    {{0, 1, gy}, 0},    {{0, -1, gy}, 0}};

    for (const ShapeMesh::Face& face : mesh.faces) {
        Vec3 bufA[MaxPolygon], bufB[MaxPolygon];
        int count = face.count;
        for (int i = 0; i < count; ++i)
            bufA[i] = scratch_[mesh.corners[static_cast<std::size_t>(face.first + i)]];
        Vec3 n = engine::cross(bufA[1] - bufA[0], bufA[2] - bufA[0]) * wind;
        if (engine::dot(n, bufA[0]) >= 0) {
            if (!mesh.flat) continue;  // facing away
            n = -n;
        }
        int outside = 0;
        bool dropped = false;
        for (int p = 0; p < 6 && !dropped; ++p) {
            int out = 0;
            for (int i = 0; i < count; ++i) out += planes[p].distance(bufA[i]) < 0;
            dropped = out == count;
            if (out > 0) outside |= 1 << p;
        }
        if (dropped) continue;

        // The view rotation is rigid, so lighting in view space equals lighting in the world.
        const Color colour = lit(surface, emission, -engine::dot(n.normalized(), lightView_));
        // Painter's order by the centre of the whole face (taken before any clipping, so a face
        // keeps its place however it is cut).
        float depth = 0;
        for (int i = 0; i < count; ++i) depth += bufA[i].z;
        depth /= static_cast<float>(count);

        Vec3* cur = bufA;
        Vec3* next = bufB;
        for (int p = 0; p < 6 && count >= 3; ++p) {
            if (!(outside & (1 << p))) continue;
            count = clipPolygon(cur, count, next, planes[p]);
            std::swap(cur, next);
        }
        if (count >= 3) emitFogged(cur, count, colour, layer, primary, depth);
    }
}

void Renderer3D::emitFogged(const Vec3* v, int count, Color colour, int layer, float primary,
                            float depth) {
    int nearest = 0, farthest = 0;
    for (int i = 1; i < count; ++i) {
        if (v[i].z < v[nearest].z) nearest = i;
        if (v[i].z > v[farthest].z) farthest = i;
    }
    const float zMin = v[nearest].z, zMax = v[farthest].z;
    // As many slabs as the fog needs, but none thinner than a few pixels on screen (measured
    // from the nearest to the farthest corner): far away polygons need no more than one colour.
    const float fogSpan = fogAt(zMax) - fogAt(zMin);
    const int byFog = static_cast<int>(std::ceil(fogSpan / FogStep));
    const float across =
        (projection_->project(v[farthest]) - projection_->project(v[nearest])).length();
    const int byPixels = static_cast<int>(across / MinSlabPixels);
    const int slabs = std::min(byFog, byPixels);
    if (slabs <= 1) {
        emitFlat(v, count, finalColour(colour, fogAt((zMin + zMax) * 0.5f)), layer, primary, depth);
        return;
    }
    // The unfogged part in front in one piece, then equal steps of depth.
    const float fogged = std::max(zMin, fogStart_);
    const float step = (zMax - fogged) / static_cast<float>(slabs);
    float lo = zMin;
    for (int k = 0; lo < zMax; ++k) {
        const float hi = lo < fogged ? fogged : (k >= slabs ? zMax : std::min(zMax, lo + step));
        Vec3 front[MaxPolygon], piece[MaxPolygon];
        const int n = clipPolygon(v, count, front, {{0, 0, 1}, -lo});
        const int m = clipPolygon(front, n, piece, {{0, 0, -1}, hi});
        if (m >= 3)
            emitFlat(piece, m, finalColour(colour, fogAt((lo + hi) * 0.5f)), layer, primary, depth);
        lo = hi;
    }
}

void Renderer3D::emitFlat(const Vec3* v, int count, SDL_Color colour, int layer, float primary,
                          float depth) {
    SDL_FPoint poly[MaxPolygon];
    float top = 1e30f, bottom = -1e30f, left = 1e30f, right = -1e30f;
    for (int i = 0; i < count; ++i) {
        const Vec2 p = projection_->project(v[i]);
        poly[i] = {p.x, p.y};
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        left = std::min(left, p.x), right = std::max(right, p.x);
    }
    float area = 0;
    for (int i = 0; i < count; ++i) {
        const SDL_FPoint a = poly[i], b = poly[(i + 1) % count];
        area += a.x * b.y - b.x * a.y;
    }
    area = std::fabs(area) * 0.5f;
    const float box = (right - left) * (bottom - top);
    if (box > BandMinBox && box > BandWaste * area && bottom - top > 2 * BandHeight) {
        for (float y = top; y < bottom; y += BandHeight) {
            SDL_FPoint below[MaxPolygon], band[MaxPolygon];
            const int n = clipScreen(poly, count, below, 0, 1, -y);
            const int m = clipScreen(below, n, band, 0, -1, y + BandHeight);
            appendFan(band, m, colour, layer, primary, depth);
        }
        return;
    }
    appendFan(poly, count, colour, layer, primary, depth);
}

void Renderer3D::appendFan(const SDL_FPoint* poly, int count, SDL_Color colour, int layer,
                           float primary, float depth) {
    for (int i = 1; i + 1 < count; ++i) {
        keys_.push_back({layer, primary, depth, static_cast<int>(vertices_.size())});
        for (int k : {0, i, i + 1})
            vertices_.push_back(screenVertex({poly[k].x, poly[k].y}, colour));
        ++stats_.triangles;
    }
}

void Renderer3D::addGlow(Vec3 world, float radius, Color colour) {
    const ViewProjection& vp = *projection_;
    const Vec3 c = vp.toView(world);
    if (radius <= 0 || c.z - radius < vp.nearClip() || c.z > vp.farClip()) return;
    const Vec2 centre = vp.project(c);
    const float r = vp.project({c.x + radius, c.y, c.z}).x - centre.x;
    if (centre.x + r < 0 || centre.y + r < 0 || centre.x - r > vp.width() ||
        centre.y - r > vp.height())
        return;
    const SDL_Color inner = toSdl(grade(withAlpha(colour, colour.a * (1 - fogAt(c.z)))));
    const SDL_Color outer{inner.r, inner.g, inner.b, 0};
    for (int i = 0; i < GlowSegments; ++i) {
        const float a0 = 2 * engine::Pi * static_cast<float>(i) / GlowSegments;
        const float a1 = 2 * engine::Pi * static_cast<float>(i + 1) / GlowSegments;
        keys_.push_back({1, 0, c.z - radius, static_cast<int>(vertices_.size())});
        vertices_.push_back(screenVertex(centre, inner));
        vertices_.push_back(screenVertex(centre + Vec2{std::cos(a0), std::sin(a0)} * r, outer));
        vertices_.push_back(screenVertex(centre + Vec2{std::cos(a1), std::sin(a1)} * r, outer));
        ++stats_.triangles;
    }
}

void Renderer3D::finish() {
    std::sort(keys_.begin(), keys_.end(), [](const Key& x, const Key& y) {
        if (x.layer != y.layer) return x.layer < y.layer;
        if (x.primary != y.primary) return x.primary > y.primary;
        if (x.depth != y.depth) return x.depth > y.depth;
        return x.first < y.first;
    });
    indices_.clear();
    runs_.clear();
    for (const Key& k : keys_) {
        const auto v = static_cast<std::size_t>(k.first);
        const bool blend = vertices_[v].color.a < 255 || vertices_[v + 1].color.a < 255 ||
                           vertices_[v + 2].color.a < 255;
        if (runs_.empty() || runs_.back().blend != blend)
            runs_.push_back({static_cast<int>(indices_.size()), 0, blend});
        runs_.back().count += 3;
        indices_.push_back(k.first);
        indices_.push_back(k.first + 1);
        indices_.push_back(k.first + 2);
    }
}

SDL_Color Renderer3D::hazeColour() const {
    return toSdl(grade(look_.horizon));
}

void Renderer3D::draw(SDL_Renderer* renderer) {
    const SDL_Color haze = hazeColour();
    SDL_SetRenderDrawColor(renderer, haze.r, haze.g, haze.b, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    if (!sky_.empty())
        SDL_RenderGeometry(renderer, nullptr, sky_.data(), static_cast<int>(sky_.size()), nullptr,
                           0);
    for (const Run& run : runs_) {
        SDL_SetRenderDrawBlendMode(renderer, run.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data() + run.first, run.count);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void Renderer3D::drawZoomed(SDL_Renderer* renderer, Vec2 centre, float zoom, float alpha) {
    if (indices_.empty()) return;
    zoomed_.assign(vertices_.begin(), vertices_.end());
    const float a = engine::clamp01(alpha);
    for (SDL_Vertex& v : zoomed_) {
        v.position.x = centre.x + (v.position.x - centre.x) * zoom;
        v.position.y = centre.y + (v.position.y - centre.y) * zoom;
        v.color.a = static_cast<Uint8>(static_cast<float>(v.color.a) * a);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, zoomed_.data(), static_cast<int>(zoomed_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

}  // namespace app
