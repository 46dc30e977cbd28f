#pragma once

#include <string>

#include "app/window/GlEffects.h"
#include "app/window/GlSceneRenderer.h"

namespace engine {
class Engine;
class GameObject;
class Physics3D;
}  // namespace engine

namespace app {

// The 3D world of an engine as its active camera sees it: the sky, every enabled shape on an
// active object, a soft shadow under every body that moves (cars, characters, the dog, the
// ball), particle puffs and lens flares, then the camera's screen effects (radial blur, water
// ripple, colour clamp) while they are enabled on the camera's object. Without a camera the view
// is black, as on a phone.
class GlWorldPainter {
public:
    GlWorldPainter() = default;

    bool init(const GlApi& gl, std::string& error);
    void release();

    // Into `target` (a frame buffer of `width` x `height`).
    void paint(engine::Engine& engine, GLuint target, int width, int height);

    const GlSceneRenderer::Stats& stats() const { return scene_.stats(); }
    GlSceneRenderer& scene() { return scene_; }

private:
    void collect(engine::GameObject& object);
    void addShadow(engine::GameObject& body);

    const GlApi* gl_ = nullptr;
    GlSceneRenderer scene_;
    GlEffects effects_;
    engine::Physics3D* physics_ = nullptr;
    double time_ = 0;  // real seconds, for puffs and ripples
};

}  // namespace app
