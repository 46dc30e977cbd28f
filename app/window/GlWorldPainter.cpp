/*
 * Paints one frame of the world into a given frame buffer. The active camera supplies the view,
 * and the components on its object choose the screen effects. Both scenes are then walked, and
 * what they hold is queued in the scene renderer as shapes, shadows and glows. The queue is drawn
 * straight into the target, or into the effects' own buffer and from there to the target. init
 * must have succeeded before paint, and collect depends on paint having set the physics pointer
 * and begun the scene.
 */
#include "app/window/GlWorldPainter.h"

#include <algorithm>
#include <cmath>

#include "app/window/ViewProjection.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRegistry.h"
#include "engine/render/ColorClamp.h"
#include "engine/render/LensFlare.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RadialBlur.h"
#include "engine/render/Shape.h"
#include "engine/render/WaterRipple.h"

namespace app {

using engine::Color;
using engine::Vec3;

namespace {
// Also sets the spacing of the blobs, in angle and in phase.
constexpr int PuffCount = 6;
// Shadows are looked for this far down, fade out by this height and widen as the body rises.
constexpr float ShadowReach = 60.0f;
constexpr float ShadowFadeHeight = 18.0f;
constexpr float ShadowStrength = 0.5f;
constexpr float ShadowSpread = 0.04f;
// Caps the footprint before it is widened, so a shadow may still grow past it: at height 10 the
// limit becomes 4 * 1.4 = 5.6.
constexpr float MaxShadowRadius = 4.0f;

// Gives null both for a missing component and for a disabled one, so callers need a single test.
template <class T>
T* enabledOn(engine::GameObject& object) {
    T* c = object.getComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

// How far the shapes of a body reach sideways from its position.
float footprint(const engine::GameObject& o, Vec3 centre) {
    // Stays 0 when no enabled shape is found, and addShadow then draws nothing. Children are
    // measured from the same centre: a child 2 to the side with a width and depth of 1 gives 2.5.
    // Rotation is not counted.
    float r = 0;
    for (const auto& c : o.components())
        if (const auto* s = dynamic_cast<const engine::Shape*>(c.get()); s && s->enabled()) {
            const Vec3 size = s->size().scaled(o.transform().lossyScale());
            const Vec3 at = o.transform().position() - centre;
            r = std::max(r, std::hypot(at.x, at.z) + 0.5f * std::max(size.x, size.z));
        }
    for (const engine::GameObject* child : o.children())
        if (child->activeInHierarchy()) r = std::max(r, footprint(*child, centre));
    return r;
}
}  // namespace

bool GlWorldPainter::init(const GlApi& gl, std::string& error) {
    // Holds a pointer and no copy, so the table must live until release.
    gl_ = &gl;
    // The effects are not set up if the scene fails, which leaves the scene's error in place.
    return scene_.init(gl, error) && effects_.init(gl, error);
}

void GlWorldPainter::release() {
    scene_.release();
    effects_.release();
    gl_ = nullptr;
}

void GlWorldPainter::paint(engine::Engine& engine, GLuint target, int width, int height) {
    const GlApi& gl = *gl_;
    time_ = engine.time().realtimeSinceStartup();
    const engine::CameraRegistry* cameras = engine.findSystem<engine::CameraRegistry>();
    engine::Camera* camera = cameras ? cameras->activeCamera() : nullptr;
    // Bound before the camera test, so that without a camera the target itself is cleared to
    // black.
    gl.BindFramebuffer(GL_FRAMEBUFFER, target);
    gl.Viewport(0, 0, width, height);
    if (!camera) {
        gl.ClearColor(0, 0, 0, 1);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    engine::GameObject& eye = camera->gameObject();
    const CameraView view =
        cameraView(*camera, static_cast<float>(width), static_cast<float>(height));
    CameraEffects fx;
    if (const auto* clamp = enabledOn<engine::ColorClamp>(eye)) {
        fx.clampColours = true;
        fx.clampMin = clamp->minimum();
        fx.clampMax = clamp->maximum();
    }
    if (const auto* ripple = enabledOn<engine::WaterRipple>(eye)) {
        fx.rippleStrength = ripple->strength();
        fx.rippleFrequency = ripple->frequency();
        // Wrapped into one turn while still a double, since a large running time would lose its
        // fine steps in a float. At 10 s the phase is 30 - 4 * 2 pi, about 4.87.
        fx.ripplePhase = static_cast<float>(std::fmod(time_ * 3.0, 2 * engine::Pi));
    }
    if (const auto* blur = enabledOn<engine::RadialBlur>(eye); blur && blur->strength() > 0) {
        fx.blurStrength = blur->strength();
        fx.blurCentre = {blur->centre().x, blur->centre().y};
    }

    // May be null; the world is then drawn without shadows.
    physics_ = engine.findSystem<engine::Physics3D>();
    scene_.begin(view, width, height, GlSceneRenderer::lookFor(camera->clearColor()));
    // A lambda holding one pointer fits std::function's inline storage: no allocation a frame.
    auto visit = [this](engine::GameObject& o) { collect(o); };
    engine.activeScene().forEachObject(visit);
    engine.persistentScene().forEachObject(visit);

    // The buffer is asked for only if some effect is on. If it cannot be bound, the world is drawn
    // without effects, and the target is bound again because the attempt may have changed the
    // binding.
    const bool effects = fx.any() && effects_.bindWorld(width, height);
    if (!effects) {
        gl.BindFramebuffer(GL_FRAMEBUFFER, target);
        gl.Viewport(0, 0, width, height);
    }
    scene_.draw();
    if (effects) effects_.apply(fx, target, width, height);
    // Handed to the rasteriser now: a software GPU fills the world on its threads while this
    // one lays out the UI.
    gl.Flush();
}

// Casts downward from the body's position and lays a disc on the first surface that belongs to
// something else.
void GlWorldPainter::addShadow(engine::GameObject& body) {
    if (!physics_) return;
    const Vec3 at = body.transform().position();
    const float radius = std::min(footprint(body, at), MaxShadowRadius);
    if (radius <= 0) return;
    const engine::Rigidbody* own = body.getComponent<engine::Rigidbody>();
    // The first surface below that is not the body itself.
    Vec3 from = at;
    engine::RaycastHit hit;
    // A ray that meets the body's own collider starts again 0.01 below the hit. After four such
    // hits the shadow is given up.
    for (int tries = 0; tries < 4; ++tries) {
        if (!physics_->raycast(from, -Vec3::up(), ShadowReach, hit, engine::AllLayers, false))
            return;
        if (!hit.collider || hit.collider->attachedRigidbody() != own) break;
        from = hit.point - Vec3::up() * 0.01f;
        if (tries == 3) return;
    }
    const float height = std::max(0.0f, at.y - hit.point.y);
    // Height is taken from the body's position, not its underside. At 9 above the ground the
    // strength is 0.5 * 0.5 = 0.25 and the radius grows by a factor of 1.36; from 18 upward the
    // strength is 0.
    const float strength = ShadowStrength * engine::clamp01(1 - height / ShadowFadeHeight);
    scene_.addShadow(hit.point, hit.normal, radius * (1 + ShadowSpread * height), strength);
}

// Handles one object and does not descend to its children. A component goes to the first branch
// whose type it matches.
void GlWorldPainter::collect(engine::GameObject& object) {
    if (!object.activeInHierarchy()) return;
    for (const auto& c : object.components()) {
        if (!c->enabled()) continue;
        if (const auto* shape = dynamic_cast<const engine::Shape*>(c.get())) {
            scene_.addShape(*shape);
        } else if (dynamic_cast<const engine::Rigidbody*>(c.get())) {
            addShadow(object);
        } else if (const auto* fx = dynamic_cast<const engine::ParticleSystem*>(c.get())) {
            if (!fx->isPlaying()) continue;
            // A puff: soft blobs drifting up and out from the emitter, fading as they go.
            const Vec3 at = object.transform().position();
            const double t = fx->time();
            for (int i = 0; i < PuffCount; ++i) {
                // The blobs live 1.25 s and are a sixth of a cycle apart. At t = 1 blob 3 has
                // phase 0.3: it is 0.45 up, with radius 0.455 and alpha 0.385. Alpha nears 0 as
                // the phase nears 1, which hides the jump back to the emitter.
                const float phase =
                    static_cast<float>(std::fmod(t * 0.8 + i / double(PuffCount), 1.0));
                const float angle =
                    2 * engine::Pi * static_cast<float>(i) / PuffCount + static_cast<float>(t);
                const Vec3 p = at + Vec3{std::cos(angle) * 0.6f * phase, 1.5f * phase,
                                         std::sin(angle) * 0.6f * phase};
                // The final false lays the puff over the scene as smoke instead of adding light.
                scene_.addGlow(p, 0.35f * (1 + phase),
                               Color{0.95f, 0.95f, 0.92f, 0.55f * (1 - phase)}, false);
            }
        } else if (const auto* flare = dynamic_cast<const engine::LensFlare*>(c.get())) {
            if (flare->brightness() <= 0) continue;
            const Color col = flare->colour();
            // Brightness sets the size of the glow, not its alpha. The light argument keeps its
            // default, so a flare brightens what is behind it.
            scene_.addGlow(object.transform().position(), 1.5f * flare->brightness(),
                           Color{col.r, col.g, col.b, col.a * 0.8f});
        }
    }
}

}  // namespace app
