#pragma once

#include <SDL2/SDL_render.h>

#include "app/window/Renderer3D.h"

namespace engine {
class Camera;
class Engine;
class GameObject;
}  // namespace engine

namespace app {

// The 3D world of an engine as its active camera sees it: the sky, every enabled shape on an
// active object, particle puffs and lens flares, and the camera's screen effects (radial blur,
// water ripple, colour clamp) while they are enabled on the camera's object. Without a camera the
// view is black, as on a phone.
class WorldPainter {
public:
    WorldPainter() = default;

    void paint(engine::Engine& engine, SDL_Renderer* renderer, int width, int height);

    const Renderer3D::Stats& stats() const { return renderer_.stats(); }
    Renderer3D& renderer() { return renderer_; }

private:
    void collect(engine::GameObject& object);

    Renderer3D renderer_;
    double time_ = 0;  // real seconds, for puffs and ripples
};

}  // namespace app
