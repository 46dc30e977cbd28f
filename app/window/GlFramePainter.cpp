/*
 * Paints a frame in two timed stages: the world goes straight to the target, then everything flat
 * is queued on one canvas and flushed over it. The atlas, canvas and text painter are shared by
 * the UI and the overlays, so their queueing order decides what covers what. init must succeed
 * before paint, and release must run while the context is current. The overlay methods size their
 * text from the frame height and return early when they have nothing to show.
 */
#include "app/window/GlFramePainter.h"

#include <SDL2/SDL_timer.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/input/KeyMap.h"
#include "app/window/ViewProjection.h"
#include "engine/core/ControlBindings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRegistry.h"
#include "engine/render/DebugLines.h"

namespace app {

using engine::Color;
using engine::Vec2;

namespace {
// Counter ticks over ticks per second: 3,000,000 ticks at 1,000,000,000 a second are 0.003 s.
double secondsSince(Uint64 start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}
}  // namespace

// Members are built in the order the header declares them, so atlas_, canvas_ and text_ must stay
// declared ahead of the members that are handed them here.
GlFramePainter::GlFramePainter(FontCache& fonts)
    : canvas_(atlas_), text_(fonts, atlas_, canvas_), ui_(text_, canvas_) {}

GlFramePainter::~GlFramePainter() {
    release();
}

bool GlFramePainter::init(const GlApi& gl, std::string& error) {
    // Stops at the first failure, so `error` holds that one's reason and the later members are
    // left without init.
    return atlas_.init(gl, error) && canvas_.init(gl, error) && world_.init(gl, error);
}

// The reverse of the order in init.
void GlFramePainter::release() {
    world_.release();
    canvas_.release();
    atlas_.release();
}

// A new notice replaces the old one at once. The deadline is on the clock of realtimeSinceStartup,
// which paint compares it with.
void GlFramePainter::notify(std::string text, double untilRealTime) {
    notice_ = std::move(text);
    noticeUntil_ = untilRealTime;
}

void GlFramePainter::paint(engine::Engine& engine, GLuint target, int width, int height) {
    const Uint64 start = SDL_GetPerformanceCounter();
    world_.paint(engine, target, width, height);
    worldSeconds_ = secondsSince(start);
    const Uint64 uiStart = SDL_GetPerformanceCounter();
    // Empties the queue and sets the size, so it has to come before anything below queues a
    // triangle.
    canvas_.begin(width, height);
    // From here to the flush, later calls cover earlier ones: debug lines lie under the UI, and
    // the key map, notice and counter over it.
    drawDebugLines(engine, width, height);
    ui_.paint(engine);
    if (keyMapShown_) drawKeyMap(engine, width, height);
    drawNotice(engine.time().realtimeSinceStartup(), width, height);
    drawCounter(height);
    canvas_.flush();
    uiSeconds_ = secondsSince(uiStart);
    text_.endFrame();
}

void GlFramePainter::drawKeyMap(engine::Engine& engine, int width, int height) {
    // A height of 600 gives 20 pixels; 1080 would give 36 and is held at 28.
    float px = std::clamp(static_cast<float>(height) / 30.0f, 12.0f, 28.0f);
    const auto bindings = keyBindings();
    // The player's own bindings, not the defaults.
    std::vector<std::string> keys;
    // keys[i] belongs to bindings[i]; the loops below rely on the two lists matching.
    for (const KeyBinding& b : bindings)
        keys.push_back(keyLabelOf(b, engine.findSystem<engine::ControlBindings>()));
    float keyColumn = 0, total = 0;
    const auto measure = [&] {
        keyColumn = total = 0;
        for (std::size_t i = 0; i < bindings.size(); ++i) {
            keyColumn = std::max(keyColumn, text_.measureLine(keys[i], px, true).x);
            total = std::max(total, text_.measureLine(bindings[i].control, px).x);
        }
        // The 3.5 is the gap of 1.5 and two pads of 1 used for the box below; change them
        // together.
        return keyColumn + total + px * 3.5f;
    };
    // Smaller on a screen held upright, so the whole table fits across it.
    if (const float fits = static_cast<float>(width) * 0.96f, wide = measure(); wide > fits) {
        // Text width grows roughly with its size: on a screen 480 wide, 460.8 fits, so a table 600
        // wide at 20 pixels drops to 15.36. The columns are measured again because they still hold
        // the old size. The floor of 6 wins over fitting on very narrow screens.
        px = std::max(px * fits / wide, 6.0f);
        measure();
    }
    const float line = px * 1.35f;
    const float gap = px * 1.5f, pad = px;
    const float w = keyColumn + gap + total + pad * 2;
    // One more line than there are bindings, for the title.
    const float h = line * static_cast<float>(bindings.size() + 1) + pad * 2;
    const float x = (static_cast<float>(width) - w) * 0.5f,
                y = (static_cast<float>(height) - h) * 0.5f;
    canvas_.fillRect(x, y, w, h, Color{10 / 255.0f, 14 / 255.0f, 24 / 255.0f, 215 / 255.0f});
    text_.drawLine("Keys", {x + pad, y + pad}, px, Color{1, 0.85f, 0.3f, 1}, true);
    float row = y + pad + line;
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        text_.drawLine(keys[i], {x + pad, row}, px, Color{1, 1, 1, 1}, true);
        text_.drawLine(bindings[i].control, {x + pad + keyColumn + gap, row}, px,
                       Color{0.85f, 0.88f, 0.95f, 1});
        row += line;
    }
}

void GlFramePainter::drawNotice(double now, int width, int height) {
    // An expired notice stays stored and is merely skipped; at exactly noticeUntil_ it still
    // shows.
    if (notice_.empty() || now > noticeUntil_) return;
    const float px = std::clamp(static_cast<float>(height) / 36.0f, 11.0f, 24.0f);
    const Vec2 size = text_.measureLine(notice_, px);
    const float x = (static_cast<float>(width) - size.x) * 0.5f;
    // At the top, between the screens' corner buttons: the bottom centre holds the speedometer.
    const float y = px * 0.9f;
    canvas_.fillRect(x - px * 0.6f, y - px * 0.3f, size.x + px * 1.2f, size.y + px * 0.6f,
                     Color{0, 0, 0, 170 / 255.0f});
    text_.drawLine(notice_, {x, y}, px, Color::white());
}

void GlFramePainter::drawDebugLines(engine::Engine& engine, int width, int height) {
    const auto* lines = engine.findSystem<engine::DebugLines>();
    if (!lines || lines->lines().empty()) return;
    const auto* cameras = engine.findSystem<engine::CameraRegistry>();
    const engine::Camera* camera = cameras ? cameras->activeCamera() : nullptr;
    if (!camera) return;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const ViewProjection vp(cameraView(*camera, w, h), w, h);
    const float near = vp.nearClip();
    // 2 pixels at a height of 1080, and never thinner than 1.5.
    const float px = std::max(1.5f, static_cast<float>(height) / 540.0f);
    for (const engine::DebugLines::Line& l : lines->lines()) {
        engine::Vec3 a = vp.toView(l.from), b = vp.toView(l.to);
        // Past this check at most one end is nearer than the near plane, so the z difference
        // divided by below cannot be zero.
        if (a.z < near && b.z < near) continue;
        // Cut the part behind the camera off at the near plane, or it would project mirrored.
        if (a.z < near) a = a + (b - a) * ((near - a.z) / (b.z - a.z));
        // The fraction is how far along the line the plane lies: with near 0.3, b.z -0.7 and a.z
        // 1.3 it is 1.0 / 2.0, so b moves halfway to a.
        if (b.z < near) b = b + (a - b) * ((near - b.z) / (a.z - b.z));
        canvas_.line(vp.project(a), vp.project(b), px, l.colour);
    }
}

void GlFramePainter::drawCounter(int height) {
    if (counter_.empty()) return;
    const float px = std::clamp(static_cast<float>(height) / 40.0f, 11.0f, 22.0f);
    const Vec2 size = text_.measureLine(counter_, px);
    const float x = px * 0.5f, y = px * 0.5f;
    // The box is grown from the measured text, by 0.3 px at each side and 0.2 px above and below.
    canvas_.fillRect(x - px * 0.3f, y - px * 0.2f, size.x + px * 0.6f, size.y + px * 0.4f,
                     Color{0, 0, 0, 170 / 255.0f});
    text_.drawLine(counter_, {x, y}, px, Color{0.6f, 1, 0.6f, 1});
}

}  // namespace app
