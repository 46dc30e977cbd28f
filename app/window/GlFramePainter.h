#pragma once

#include <string>

#include "app/window/GlApi.h"
#include "app/window/GlCanvas.h"
#include "app/window/GlTextPainter.h"
#include "app/window/GlUiPainter.h"
#include "app/window/GlWorldPainter.h"
#include "app/window/GlyphAtlas.h"

namespace engine {
class Engine;
}

namespace app {

class FontCache;

// One whole frame into a frame buffer: the world, the UI on top, then the window's own overlays
// (the key map, a short notice). The window and the offscreen renderer both draw with it, so a
// headless screenshot shows what a player sees.
class GlFramePainter {
public:
    explicit GlFramePainter(FontCache& fonts);
    ~GlFramePainter();
    GlFramePainter(const GlFramePainter&) = delete;
    GlFramePainter& operator=(const GlFramePainter&) = delete;

    // Once the context is current; false with the reason.
    bool init(const GlApi& gl, std::string& error);
    // Frees the GPU objects while the context is still current.
    void release();

    void paint(engine::Engine& engine, GLuint target, int width, int height);

    void setKeyMapShown(bool on) { keyMapShown_ = on; }
    bool keyMapShown() const { return keyMapShown_; }
    // The frame-rate line at the top left (F3); empty hides it.
    void setCounter(std::string text) { counter_ = std::move(text); }
    // A line shown at the bottom for a few seconds of real time ("Screenshot saved ...").
    void notify(std::string text, double untilRealTime);

    // Seconds the last frame spent on the world and on the UI (as submitted, not as finished).
    double worldSeconds() const { return worldSeconds_; }
    double uiSeconds() const { return uiSeconds_; }
    const GlSceneRenderer::Stats& worldStats() const { return world_.stats(); }
    // Every draw call of the last frame: the world's, the UI's.
    int drawCalls() const { return world_.stats().drawCalls + canvas_.drawCalls(); }
    GlTextPainter& text() { return text_; }
    const GlTextPainter& text() const { return text_; }
    GlWorldPainter& world() { return world_; }

private:
    void drawKeyMap(engine::Engine& engine, int width, int height);
    void drawNotice(double now, int width, int height);
    void drawCounter(int height);
    // The developer's lines (engine::DebugLines) over the world, under the UI.
    void drawDebugLines(engine::Engine& engine, int width, int height);

    GlyphAtlas atlas_;
    GlCanvas canvas_;
    GlTextPainter text_;
    GlWorldPainter world_;
    GlUiPainter ui_;
    bool keyMapShown_ = false;
    std::string notice_;
    std::string counter_;
    double noticeUntil_ = 0;
    double worldSeconds_ = 0, uiSeconds_ = 0;
};

}  // namespace app
