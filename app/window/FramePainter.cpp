/*
 * Draws a frame from back to front: world, UI, key map if shown, then the notice, so later layers
 * cover earlier ones. The two parts are timed with SDL's performance counter, and the overlays
 * count towards the UI share. The UI and the overlays share one text painter, whose frame is ended
 * only after the last text is drawn.
 */
#include "app/window/FramePainter.h"

#include <SDL2/SDL_timer.h>

#include <algorithm>
#include <string>

#include "app/window/KeyMap.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace app {

using engine::Color;
using engine::Vec2;

namespace {
double secondsSince(Uint64 start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}
}  // namespace

// text_ is declared before ui_ in the class, so it is already built when ui_ receives it.
FramePainter::FramePainter(FontCache& fonts, SDL_Renderer* renderer)
    : renderer_(renderer), text_(fonts, renderer), ui_(text_, renderer) {}

void FramePainter::notify(std::string text, double untilRealTime) {
    notice_ = std::move(text);
    noticeUntil_ = untilRealTime;
}

void FramePainter::paint(engine::Engine& engine, int width, int height) {
    const Uint64 start = SDL_GetPerformanceCounter();
    world_.paint(engine, renderer_, width, height);
    worldSeconds_ = secondsSince(start);
    const Uint64 uiStart = SDL_GetPerformanceCounter();
    ui_.paint(engine);
    if (keyMapShown_) drawKeyMap(width, height);
    drawNotice(engine.time().realtimeSinceStartup(), width, height);
    uiSeconds_ = secondsSince(uiStart);
    text_.endFrame();
}

void FramePainter::drawKeyMap(int width, int height) {
    // The text size follows the window height within limits: 720 gives 24 px, while 1080 would
    // give 36 and is held at 28.
    const float px = std::clamp(static_cast<float>(height) / 30.0f, 12.0f, 28.0f);
    const float line = px * 1.35f;
    const auto bindings = keyBindings();
    // A first pass measures both columns, because the panel's size and centre must be known before
    // anything is drawn. Despite its name, total is the widest control label, not a sum. Key
    // labels are measured in bold since they are drawn in bold.
    float keyColumn = 0, total = 0;
    for (const KeyBinding& b : bindings) {
        keyColumn = std::max(keyColumn, text_.measureLine(b.keyLabel, px, true).x);
        total = std::max(total, text_.measureLine(b.control, px).x);
    }
    const float gap = px * 1.5f, pad = px;
    const float w = keyColumn + gap + total + pad * 2;
    // The extra line is for the heading.
    const float h = line * static_cast<float>(bindings.size() + 1) + pad * 2;
    const float x = (static_cast<float>(width) - w) * 0.5f,
                y = (static_cast<float>(height) - h) * 0.5f;
    // Without blending the alpha below would have no effect and the panel would hide the game
    // completely.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 10, 14, 24, 215);
    const SDL_FRect panel{x, y, w, h};
    SDL_RenderFillRectF(renderer_, &panel);
    text_.drawLine("Keys", {x + pad, y + pad}, px, Color{1, 0.85f, 0.3f, 1}, true);
    float row = y + pad + line;
    for (const KeyBinding& b : bindings) {
        text_.drawLine(b.keyLabel, {x + pad, row}, px, Color{1, 1, 1, 1}, true);
        text_.drawLine(b.control, {x + pad + keyColumn + gap, row}, px,
                       Color{0.85f, 0.88f, 0.95f, 1});
        row += line;
    }
}

void FramePainter::drawNotice(double now, int width, int height) {
    // An expired notice is not erased, only skipped, until notify replaces it. The deadline must
    // be on the same clock as now, which paint takes from realtimeSinceStartup.
    if (notice_.empty() || now > noticeUntil_) return;
    const float px = std::clamp(static_cast<float>(height) / 36.0f, 11.0f, 24.0f);
    const Vec2 size = text_.measureLine(notice_, px);
    const float x = (static_cast<float>(width) - size.x) * 0.5f;
    const float y = static_cast<float>(height) - size.y - px * 1.5f;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 170);
    const SDL_FRect back{x - px * 0.6f, y - px * 0.3f, size.x + px * 1.2f, size.y + px * 0.6f};
    SDL_RenderFillRectF(renderer_, &back);
    text_.drawLine(notice_, {x, y}, px, Color::white());
}

}  // namespace app
