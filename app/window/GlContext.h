#pragma once

#include <string>

#include "app/window/GlApi.h"
#include "app/window/RgbaImage.h"

struct SDL_Window;

namespace app {

// A window with an OpenGL ES 3.0 context (a desktop 3.3 core one where ES is missing), a 24-bit
// depth buffer and the function table. The context profile decides the window's pixel format
// under EGL, so each attempt makes its own window.
class GlContext {
public:
    GlContext() = default;
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // `flags` are SDL window flags (the GL flag is added). False with `error` saying what is
    // missing, naming the packages that bring a driver.
    bool open(const std::string& title, int width, int height, unsigned flags,
              std::string& error);
    void close();

    SDL_Window* window() const { return window_; }
    const GlApi& gl() const { return gl_; }
    bool isOpen() const { return context_ != nullptr; }
    // "OpenGL ES 3.2 Mesa ... (llvmpipe ...)", for the log.
    std::string description() const;

    // The pixels of a frame buffer, top row first and opaque.
    static RgbaImage readFrame(const GlApi& gl, GLuint frameBuffer, int width, int height);

    // What a player without any GL driver is told to install.
    static constexpr const char* DriverPackages = "libgl1-mesa-dri and libegl-mesa0";

private:
    bool attempt(const std::string& title, int width, int height, unsigned flags, bool desktop,
                 std::string& error);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    GlApi gl_;
};

}  // namespace app
