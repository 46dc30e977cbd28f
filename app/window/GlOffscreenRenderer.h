#pragma once

#include <memory>
#include <string>

#include "app/window/FontCache.h"
#include "app/window/GlApi.h"
#include "app/window/RgbaImage.h"

namespace engine {
class Engine;
class Log;
}  // namespace engine

namespace app {

class GlContext;
class GlFramePainter;

// Draws frames without a display: SDL's offscreen video driver gives a GL context (Mesa's
// software GL through EGL on a machine without a GPU), the frame goes into a frame buffer of the
// asked size and is read back. The play script's `screenshot FILE` and the render tests use it;
// the picture is the one the window shows at that size. Nothing is opened before the first
// frame, so a headless run that takes no screenshot needs no GL at all.
class GlOffscreenRenderer {
public:
    explicit GlOffscreenRenderer(engine::Log& log,
                                 std::string fontDirectory = FontCache::DefaultDirectory);
    ~GlOffscreenRenderer();
    GlOffscreenRenderer(const GlOffscreenRenderer&) = delete;
    GlOffscreenRenderer& operator=(const GlOffscreenRenderer&) = delete;

    // The engine's current frame at its screen size (the size its UI is laid out for).
    RgbaImage render(engine::Engine& engine);
    // At another size (1 to 8192 pixels a side); the UI is laid out for that size meanwhile.
    // Empty when there is no GL; error() says why.
    RgbaImage render(engine::Engine& engine, int width, int height);
    // The frame drawn and waited for but not read back, as the window has it before the swap;
    // false when there is no GL.
    bool draw(engine::Engine& engine, int width, int height);
    // The current frame to a PNG file; false with a message when it cannot be written.
    bool screenshot(engine::Engine& engine, const std::string& file, std::string& error);

    // The painter of the last frame (timings, draw calls); none before the first.
    const GlFramePainter* painter() const { return painter_.get(); }
    const std::string& error() const { return error_; }
    // Waits for the GPU to finish what was submitted (benchmarks time whole frames with it).
    void finish();

private:
    bool open();
    // Into the frame buffer, at the size clamped to what a side may be.
    bool paint(engine::Engine& engine, int& width, int& height);
    bool prepare(int width, int height);
    void releaseTarget();

    engine::Log& log_;
    FontCache fonts_;
    std::unique_ptr<GlContext> context_;
    std::unique_ptr<GlFramePainter> painter_;
    bool failed_ = false;
    std::string error_;
    GLuint frame_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace app
