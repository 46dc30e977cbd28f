#pragma once

#include <SDL2/SDL_render.h>

#include <string>

#include "app/window/TextPainter.h"
#include "app/window/UiPainter.h"
#include "app/window/WorldPainter.h"

namespace engine {
class Engine;
}

namespace app {

class FontCache;

// One whole frame into a renderer: the world, the UI on top, then the window's own overlays
// (the key map, a short notice). The window and the offscreen renderer both draw with it, so a
// headless screenshot shows what a player sees.
class FramePainter {
public:
    FramePainter(FontCache& fonts, SDL_Renderer* renderer);

    void paint(engine::Engine& engine, int width, int height);

    void setKeyMapShown(bool on) { keyMapShown_ = on; }
    bool keyMapShown() const { return keyMapShown_; }
    // A line shown at the bottom for a few seconds of real time ("Screenshot saved ...").
    void notify(std::string text, double untilRealTime);

    // Seconds the last frame spent on the world and on the UI.
    double worldSeconds() const { return worldSeconds_; }
    double uiSeconds() const { return uiSeconds_; }
    const Renderer3D::Stats& worldStats() const { return world_.stats(); }
    TextPainter& text() { return text_; }

private:
    void drawKeyMap(int width, int height);
    void drawNotice(double now, int width, int height);

    SDL_Renderer* renderer_;
    TextPainter text_;
    WorldPainter world_;
    UiPainter ui_;
    bool keyMapShown_ = false;
    std::string notice_;
    double noticeUntil_ = 0;
    double worldSeconds_ = 0, uiSeconds_ = 0;
};

}  // namespace app
