#include "app/window/GlContext.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/Sanitized.h"

// Mesa keeps a few allocations for the life of the process (driver names, its compiler's
// caches), and so does SDL for the GL library it keeps loaded (see open): the leak checker of
// sanitizer builds is told they are the driver's, not ours.
#if CITYROAM_ADDRESS_SANITIZED
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa\nleak:swrast_dri\nleak:libgallium\nleak:libLLVM\nleak:libglapi\n"
           "leak:libGLdispatch\nleak:libEGL.so\nleak:libGLX_mesa\nleak:libSDL2\n";
}
#endif

namespace app {

GlContext::~GlContext() {
    close();
}

void GlContext::close() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    gl_ = GlApi{};
}

bool GlContext::attempt(const std::string& title, int width, int height, unsigned flags,
                        bool desktop, std::string& error) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        desktop ? SDL_GL_CONTEXT_PROFILE_CORE : SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, desktop ? 3 : 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               width, height, flags | SDL_WINDOW_OPENGL);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = SDL_GetError();
        close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    const std::string missing =
        gl_.load([](const char* name) { return SDL_GL_GetProcAddress(name); });
    if (!missing.empty()) {
        error = "the driver lacks " + missing;
        close();
        return false;
    }
    gl_.desktop = desktop;
    return true;
}

bool GlContext::open(const std::string& title, int width, int height, unsigned flags,
                     std::string& error) {
    close();
    // Held once more than the windows hold it, so the driver stays loaded for the process:
    // closing the last GL window would otherwise unload it, and reloading Mesa is slow.
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        error = std::string("no GL library (") + SDL_GetError() + "): install " + DriverPackages;
        return false;
    }
    std::string es, core;
    if (attempt(title, width, height, flags, false, es)) return true;
    if (attempt(title, width, height, flags, true, core)) return true;
    error = "no OpenGL ES 3.0 or OpenGL 3.3 driver (" + es + "; " + core + "): install " +
            DriverPackages;
    return false;
}

RgbaImage GlContext::readFrame(const GlApi& gl, GLuint frameBuffer, int width, int height) {
    RgbaImage image;
    image.width = width;
    image.height = height;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    image.pixels.resize(row * static_cast<std::size_t>(height));
    gl.BindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL gives the bottom row first. Rows are swapped and made opaque a word at a time: done a
    // byte at a time this cost more than the reading.
    const std::uint8_t alphaOnly[4] = {0, 0, 0, 255};
    std::uint32_t opaque;
    std::memcpy(&opaque, alphaOnly, 4);
    std::vector<std::uint32_t> spare(static_cast<std::size_t>(width));
    const std::size_t rowBytes = row;
    auto swapRows = [&](std::uint8_t* a, std::uint8_t* b) {
        std::memcpy(spare.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, spare.data(), rowBytes);
    };
    std::uint8_t* pixels = image.pixels.data();
    for (int y = 0; y < height / 2; ++y)
        swapRows(pixels + row * static_cast<std::size_t>(y),
                 pixels + row * static_cast<std::size_t>(height - 1 - y));
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        std::uint32_t word;
        std::memcpy(&word, pixels + i, 4);
        word |= opaque;
        std::memcpy(pixels + i, &word, 4);
    }
    return image;
}

std::string GlContext::description() const {
    if (!isOpen()) return {};
    auto text = [this](GLenum name) {
        const GLubyte* s = gl_.GetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_VERSION) + " (" + text(GL_RENDERER) + ")";
}

}  // namespace app
