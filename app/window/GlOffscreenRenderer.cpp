/*
 * Draws engine frames without a visible window, into a frame buffer of its own, and hands them
 * back as pixels, a file or just finished GPU work. Every drawing call goes through paint, which
 * clamps the size, has prepare open the context and fit the target, and then runs the same frame
 * painter a window uses. The context is opened on first use and the target is kept until another
 * size is asked for. Failures leave their reason in error_ and in the log.
 */
#include "app/window/GlOffscreenRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "app/window/GlContext.h"
#include "app/window/GlFramePainter.h"
#include "app/window/PngWriter.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace app {

namespace {
// The longest side paint will ask the driver for, in pixels.
constexpr int MaxSide = 8192;
}

GlOffscreenRenderer::GlOffscreenRenderer(engine::Log& log, std::string fontDirectory)
    : log_(log), fonts_(log, std::move(fontDirectory)) {}

// The order matters: the target and the painter's GL objects are deleted through the context, so
// the context goes last. The painter also holds a reference to fonts_, which as a member outlives
// this body.
GlOffscreenRenderer::~GlOffscreenRenderer() {
    releaseTarget();
    if (painter_) painter_->release();  // while its context is still current
    painter_.reset();
    context_.reset();
    // The video subsystem stays up: quitting it unloads the GL driver, which some drivers do
    // not survive being loaded again in the same process (the render tests make many of these).
}

bool GlOffscreenRenderer::open() {
    if (context_) return true;
    // A failed opening is final for this object: later calls return at once, without trying or
    // logging again.
    if (failed_) return false;
    // No display is needed: the offscreen driver renders through EGL alone. A window already
    // open in this process keeps its own driver.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("no video driver: ") + SDL_GetError();
    } else {
        // Kept in locals until both steps succeed, so a non-null context_ means painter_ is ready
        // too.
        auto context = std::make_unique<GlContext>();
        auto painter = std::make_unique<GlFramePainter>(fonts_);
        // The tiny hidden window only serves to get a context; frames are drawn into frame_, whose
        // size does not depend on it.
        if (context->open("cityroam", 16, 16, SDL_WINDOW_HIDDEN, error_) &&
            painter->init(context->gl(), error_)) {
            context_ = std::move(context);
            painter_ = std::move(painter);
            return true;
        }
        // Done before the locals go out of scope: if it was the painter's init that failed, its
        // context is still current here.
        painter->release();
    }
    failed_ = true;
    log_.error("Cannot render offscreen: " + error_);
    return false;
}

void GlOffscreenRenderer::releaseTarget() {
    // Without a context nothing was ever created, and there is no function table to delete with.
    if (!context_) return;
    const GlApi& gl = context_->gl();
    if (frame_) gl.DeleteFramebuffers(1, &frame_);
    if (colour_) gl.DeleteRenderbuffers(1, &colour_);
    if (depth_) gl.DeleteRenderbuffers(1, &depth_);
    frame_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

bool GlOffscreenRenderer::prepare(int width, int height) {
    if (!open()) return false;
    const GlApi& gl = context_->gl();
    // Frames of an unchanged size reuse the target and only bind it again.
    if (frame_ && width == width_ && height == height_) {
        gl.BindFramebuffer(GL_FRAMEBUFFER, frame_);
        return true;
    }
    releaseTarget();
    gl.GenFramebuffers(1, &frame_);
    // Renderbuffers do for colour as well, as the picture is read back with ReadPixels and not
    // sampled as a texture.
    gl.GenRenderbuffers(1, &colour_);
    gl.GenRenderbuffers(1, &depth_);
    gl.BindRenderbuffer(GL_RENDERBUFFER, colour_);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl.BindRenderbuffer(GL_RENDERBUFFER, depth_);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl.BindFramebuffer(GL_FRAMEBUFFER, frame_);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // Unlike a failed open, this does not set failed_: the context stays, and a later call,
    // perhaps with a smaller size, tries again.
    if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error_ = "the driver refused a " + std::to_string(width) + "x" + std::to_string(height) +
                 " frame buffer";
        log_.error("Cannot render offscreen: " + error_);
        releaseTarget();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

RgbaImage GlOffscreenRenderer::render(engine::Engine& engine) {
    const engine::Vec2 s = engine.input().screenSize();
    // Rounded, not cut off: a screen 1279.6 wide gives 1280 pixels.
    return render(engine, static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y)));
}

// Width and height are references so that the caller learns the size really used: 10000 comes back
// as 8192 and 0 as 1. render needs that to read back the right number of pixels.
bool GlOffscreenRenderer::paint(engine::Engine& engine, int& width, int& height) {
    width = std::clamp(width, 1, MaxSide);
    height = std::clamp(height, 1, MaxSide);
    if (!prepare(width, height)) return false;

    engine::Input& input = engine.input();
    const engine::Vec2 screen = input.screenSize();
    // While painting, the input reports the size of this target, so a layout that asks it for the
    // screen size fits the picture. The old size is put back afterwards for the rest of the
    // program.
    input.setScreenSize({static_cast<float>(width), static_cast<float>(height)});
    painter_->paint(engine, frame_, width, height);
    input.setScreenSize(screen);
    return true;
}

RgbaImage GlOffscreenRenderer::render(engine::Engine& engine, int width, int height) {
    // An empty image is the sign of failure, which screenshot checks for.
    if (!paint(engine, width, height)) return {};
    return GlContext::readFrame(context_->gl(), frame_, width, height);
}

// Draws without reading the pixels back, but waits for the GPU, so the work is done on return.
bool GlOffscreenRenderer::draw(engine::Engine& engine, int width, int height) {
    if (!paint(engine, width, height)) return false;
    finish();
    return true;
}

void GlOffscreenRenderer::finish() {
    // Finish blocks until the GPU has carried out everything submitted; with no context there is
    // nothing to wait for.
    if (context_) context_->gl().Finish();
}

bool GlOffscreenRenderer::screenshot(engine::Engine& engine, const std::string& file,
                                     std::string& error) {
    // Taken at the engine's current screen size.
    const RgbaImage image = render(engine);
    if (image.empty()) {
        error = "the frame could not be drawn: " + error_;
        return false;
    }
    return PngWriter::write(file, image, error);
}

}  // namespace app
