#pragma once

#include <SDL2/SDL_render.h>

#include <memory>
#include <string>

#include "app/window/FontCache.h"
#include "app/window/RgbaImage.h"

namespace engine {
class Engine;
class Log;
}  // namespace engine

namespace app {

class FramePainter;

// Draws frames without a window: SDL's software renderer on a plain surface, which needs no
// video driver at all. The play script's `screenshot FILE` and the render tests use it; the
// picture is the one the window shows at that size.
class OffscreenRenderer {
public:
    explicit OffscreenRenderer(engine::Log& log,
                               std::string fontDirectory = FontCache::DefaultDirectory);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // The engine's current frame at its screen size (the size its UI is laid out for).
    RgbaImage render(engine::Engine& engine);
    // At another size (1 to 8192 pixels a side); the UI is laid out for that size meanwhile.
    // Empty when the surface cannot be made.
    RgbaImage render(engine::Engine& engine, int width, int height);
    // The current frame to a PNG file; false with a message when it cannot be written.
    bool screenshot(engine::Engine& engine, const std::string& file, std::string& error);

    // The painter of the last frame (timings, triangle counts); none before the first.
    const FramePainter* painter() const { return painter_.get(); }

private:
    bool prepare(int width, int height);
    void releaseTarget();

    engine::Log& log_;
    FontCache fonts_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FramePainter> painter_;
};

}  // namespace app
