/*
 * Paints an engine frame into a memory surface and copies it out as RGBA pixels or a PNG file. The
 * surface, renderer and painter are kept between frames and rebuilt together when the size
 * changes. While painting, the engine's input reports the requested size, and the previous size is
 * put back before the pixels are converted.
 */
#include "app/window/OffscreenRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "app/window/FramePainter.h"
#include "app/window/PngWriter.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace app {

namespace {
// At this limit on both sides an image takes 8192 x 8192 x 4 bytes, or 256 MiB.
constexpr int MaxSide = 8192;
}

OffscreenRenderer::OffscreenRenderer(engine::Log& log, std::string fontDirectory)
    : log_(log), fonts_(log, std::move(fontDirectory)) {}

OffscreenRenderer::~OffscreenRenderer() {
    releaseTarget();
}

// Runs in reverse order of creation, as the renderer draws into the surface. The null pointers
// make a second call harmless.
void OffscreenRenderer::releaseTarget() {
    painter_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

// A new size replaces the painter too, so a pointer from painter() does not outlive the change.
bool OffscreenRenderer::prepare(int width, int height) {
    if (surface_ && surface_->w == width && surface_->h == height) return true;
    releaseTarget();
    // XRGB: the format the software renderer blends fastest into, and opaque when read back.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // Also covers a failed surface, since the renderer then stays null.
    if (!renderer_) {
        log_.error(std::string("Cannot render offscreen: ") + SDL_GetError());
        // Without this, a surface left behind by a failed renderer would pass the size check of
        // the next call as ready.
        releaseTarget();
        return false;
    }
    painter_ = std::make_unique<FramePainter>(fonts_, renderer_);
    return true;
}

RgbaImage OffscreenRenderer::render(engine::Engine& engine) {
    const engine::Vec2 s = engine.input().screenSize();
    return render(engine, static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y)));
}

RgbaImage OffscreenRenderer::render(engine::Engine& engine, int width, int height) {
    RgbaImage image;
    // A screen size of zero still gives a picture one pixel wide.
    width = std::clamp(width, 1, MaxSide);
    height = std::clamp(height, 1, MaxSide);
    if (!prepare(width, height)) return image;

    engine::Input& input = engine.input();
    const engine::Vec2 screen = input.screenSize();
    input.setScreenSize({static_cast<float>(width), static_cast<float>(height)});
    painter_->paint(engine, width, height);
    input.setScreenSize(screen);

    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Surface rows may be padded, hence its own pitch; the image's rows are packed at width * 4
    // bytes.
    SDL_ConvertPixels(width, height, surface_->format->format, surface_->pixels, surface_->pitch,
                      SDL_PIXELFORMAT_RGBA32, image.pixels.data(), width * 4);
    return image;
}

bool OffscreenRenderer::screenshot(engine::Engine& engine, const std::string& file,
                                   std::string& error) {
    const RgbaImage image = render(engine);
    if (image.empty()) {
        error = "the frame could not be drawn";
        return false;
    }
    return PngWriter::write(file, image, error);
}

}  // namespace app
