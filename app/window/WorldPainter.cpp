/*
 * Draws the engine's world through the active camera with an SDL renderer. paint() turns the
 * camera and the effects on its object into a view and a look, then has collect() feed the objects
 * of the active and persistent scenes to renderer_ between begin() and finish(). Only then is the
 * result drawn, with the radial blur laid over it as enlarged copies.
 */
#include "app/window/WorldPainter.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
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
constexpr int PuffCount = 6;
constexpr int BlurLayers = 3;

// Null for a component that is missing or switched off, so callers need a single test.
template <class T>
T* enabledOn(engine::GameObject& object) {
    T* c = object.getComponent<T>();
    return c && c->enabled() ? c : nullptr;
}
}  // namespace

void WorldPainter::paint(engine::Engine& engine, SDL_Renderer* sdl, int width, int height) {
    time_ = engine.time().realtimeSinceStartup();
    const engine::CameraRegistry* cameras = engine.findSystem<engine::CameraRegistry>();
    engine::Camera* camera = cameras ? cameras->activeCamera() : nullptr;
    // Without a camera the target is still cleared to black, or the previous picture could remain.
    if (!camera) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        return;
    }
    engine::GameObject& eye = camera->gameObject();
    const CameraView view{eye.transform().position(), eye.transform().rotation(),
                          camera->fieldOfView(), camera->nearClipPlane(), camera->farClipPlane()};
    Renderer3D::Look look = Renderer3D::lookFor(camera->clearColor());
    if (const auto* clamp = enabledOn<engine::ColorClamp>(eye)) {
        look.clampColours = true;
        look.clampMin = clamp->minimum();
        look.clampMax = clamp->maximum();
    }
    if (const auto* ripple = enabledOn<engine::WaterRipple>(eye)) {
        look.rippleStrength = ripple->strength();
        look.rippleFrequency = ripple->frequency();
        // Wrapped to one turn while still a double, so the float keeps its precision in a long
        // run. At 10 seconds, 30 becomes about 4.87.
        look.ripplePhase = static_cast<float>(std::fmod(time_ * 3.0, 2 * engine::Pi));
    }

    renderer_.begin(view, width, height, look);
    // A lambda holding one pointer fits std::function's inline storage: no allocation a frame.
    auto visit = [this](engine::GameObject& o) { collect(o); };
    engine.activeScene().forEachObject(visit);
    engine.persistentScene().forEachObject(visit);
    renderer_.finish();

    renderer_.draw(sdl);

    if (const auto* blur = enabledOn<engine::RadialBlur>(eye); blur && blur->strength() > 0) {
        // The blur's centre counts y upwards as a fraction, pixels count it downwards: 0.25 of a
        // height of 720 is row 540.
        const engine::Vec2 centre{blur->centre().x * static_cast<float>(width),
                                  (1 - blur->centre().y) * static_cast<float>(height)};
        // At strength 1 the copies are enlarged by 1.035, 1.07 and 1.105, with the last argument
        // falling from 0.45 to 0.225 and 0.15.
        for (int k = 1; k <= BlurLayers; ++k)
            renderer_.drawZoomed(sdl, centre, 1 + 0.035f * static_cast<float>(k) * blur->strength(),
                                 0.45f / static_cast<float>(k));
    }
}

// Handles one object's own components and does not descend to children; the scenes'
// forEachObject() supplies the objects.
void WorldPainter::collect(engine::GameObject& object) {
    if (!object.activeInHierarchy()) return;
    for (const auto& c : object.components()) {
        if (!c->enabled()) continue;
        if (const auto* shape = dynamic_cast<const engine::Shape*>(c.get())) {
            renderer_.addShape(*shape);
        } else if (const auto* fx = dynamic_cast<const engine::ParticleSystem*>(c.get())) {
            if (!fx->isPlaying()) continue;
            // A puff: soft blobs drifting up and out from the emitter, fading as they go.
            const Vec3 at = object.transform().position();
            const double t = fx->time();
            // The blobs have no stored state: each is worked out from the effect's time. A blob's
            // cycle takes 1.25 seconds, and the six are a sixth of a cycle and 60 degrees apart,
            // turning slowly together. Halfway, a blob is 0.75 up and 0.3 out, with size 0.525 and
            // alpha 0.275. The alpha reaches zero as the phase wraps, which hides the jump back to
            // the emitter.
            for (int i = 0; i < PuffCount; ++i) {
                const float phase =
                    static_cast<float>(std::fmod(t * 0.8 + i / double(PuffCount), 1.0));
                const float angle =
                    2 * engine::Pi * static_cast<float>(i) / PuffCount + static_cast<float>(t);
                const Vec3 p = at + Vec3{std::cos(angle) * 0.6f * phase, 1.5f * phase,
                                         std::sin(angle) * 0.6f * phase};
                renderer_.addGlow(p, 0.35f * (1 + phase),
                                  Color{0.95f, 0.95f, 0.92f, 0.55f * (1 - phase)});
            }
        } else if (const auto* flare = dynamic_cast<const engine::LensFlare*>(c.get())) {
            // A flare without brightness would only add a glow of zero or negative size.
            if (flare->brightness() <= 0) continue;
            const Color col = flare->colour();
            renderer_.addGlow(object.transform().position(), 1.5f * flare->brightness(),
                              Color{col.r, col.g, col.b, col.a * 0.8f});
        }
    }
}

}  // namespace app
