/*
 * Runs an engine inside an SDL window, from opening it to the exit status. open() builds the parts
 * in the order they depend on each other: window, painter, recorder, sound, input router, pads.
 * After start(), a step() drains the SDL events into the router, advances the engine by the time
 * since the last frame, pumps the sound and swaps the buffers, while run() adds the pacing between
 * steps. Drawing happens inside runFrame(), through render(). open() must have succeeded before
 * start(), step() or setPaused(), which rely on what it creates. It can fail halfway, and the
 * destructor undoes just what was built.
 */
#include "app/window/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>

#include "app/input/InputRecorder.h"
#include "app/input/InputRouter.h"
#include "app/input/KeyMap.h"
#include "app/window/AudioOut.h"
#include "app/window/GlContext.h"
#include "app/window/GlFramePainter.h"
#include "app/window/KeyNames.h"
#include "app/window/PngWriter.h"
#include "app/window/RgbaImage.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"
#include "game/core/StoredKeys.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {

constexpr double NoticeSeconds = 3;
constexpr double KeysHintSeconds = 6;
constexpr int MinimumSide = 320;
// Stands in when the device reports a target of zero or less, which would otherwise divide by zero
// or give a negative period.
constexpr int DefaultFrameRate = 60;

// Names a picture by the local time, to the second. A second one within the same second gets "-2",
// the next "-3", so a picture already there keeps its name. An empty directory means the current
// one.
std::string screenshotName(const std::string& directory) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The format gives 8 digits, a dash and 6 digits: 15 characters and the terminator.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    namespace fs = std::filesystem;
    const fs::path dir(directory.empty() ? "." : directory);
    fs::path file = dir / ("cityroam-" + std::string(stamp) + ".png");
    for (int n = 2; fs::exists(file); ++n)
        file = dir / ("cityroam-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
    return file.string();
}

}  // namespace

// The window lives only for this call, so its destructor has taken it off the engine again before
// the caller sees the status.
int runWindow(engine::Engine& engine, const WindowOptions& options) {
    Window window(engine, options);
    if (!window.open()) return 1;
    return window.run();
}

Window::Window(engine::Engine& engine, const WindowOptions& options)
    : engine_(engine), options_(options) {}

Window::~Window() {
    // Taken off the engine first, so that the engine no longer holds a system whose parts are
    // going away.
    engine_.removeSystem(*this);
    // The router was handed a bare pointer to the recorder, which is a member and outlives this
    // body, so the router goes first.
    input_.reset();
    // Closes the pads still open.
    if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (painter_) painter_->release();  // while its context is still current
    // The painter was built on a reference to the font cache and has to go before it.
    painter_.reset();
    fonts_.reset();
    audio_.reset();
    // With a context, window_ is only borrowed and belongs to the context. It is destroyed here
    // only when open() created it directly.
    if (!context_ && window_) SDL_DestroyWindow(window_);
    context_.reset();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::open() {
    engine::Log& log = engine_.log();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log.error(std::string("Cannot open a window: ") + SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    const std::optional<WindowPlacement> stored =
        options_.rememberPlacement ? WindowPlacement::load(engine_.store()) : std::nullopt;
    // A stored placement replaces the width, height and full-screen options together. Its sizes
    // were clamped by load(), so only the options need raising to the minimum here.
    if (stored) {
        placement_ = *stored;
    } else {
        placement_.windowed.width = std::max(options_.width, MinimumSide);
        placement_.windowed.height = std::max(options_.height, MinimumSide);
        placement_.fullscreen = options_.fullscreen;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (placement_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::string error;
    if (options_.draw) {
        context_ = std::make_unique<GlContext>();
        if (!context_->open(options_.title, placement_.windowed.width,
                            placement_.windowed.height, flags, error)) {
            log.error("Cannot open a window: " + error);
            return false;
        }
        window_ = context_->window();
    } else {
        window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, placement_.windowed.width,
                                   placement_.windowed.height, flags);
        if (!window_) {
            log.error(std::string("Cannot open a window: ") + SDL_GetError());
            return false;
        }
    }
    // 320 * 9 / 16 is 180, so the window cannot shrink below 320 by 180, the same limits that a
    // stored size is clamped to.
    SDL_SetWindowMinimumSize(window_, MinimumSide, MinimumSide * 9 / 16);
    // A stored place that is on no display loses its position but keeps its size. When the run
    // starts in full screen without a usable place, the centred marker itself stays in placement_,
    // and toggleFullscreen() tests for it.
    if (!stored || !restorePlacement(*stored)) {
        // Centred, as SDL placed it; the place it will have out of full screen.
        placement_.windowed.x = placement_.windowed.y = SDL_WINDOWPOS_CENTERED;
        if (!placement_.fullscreen)
            SDL_GetWindowPosition(window_, &placement_.windowed.x, &placement_.windowed.y);
    }
    if (context_) {
        // The frame rate is paced below, not by the display.
        SDL_GL_SetSwapInterval(0);
        log.info("Window renderer: " + context_->description());
        fonts_ = std::make_unique<FontCache>(log, options_.fontDirectory);
        painter_ = std::make_unique<GlFramePainter>(*fonts_);
        if (!painter_->init(context_->gl(), error)) {
            log.error("Cannot draw in the window: " + error);
            return false;
        }
    }
    if (!options_.recordFile.empty()) {
        recorder_ = std::make_unique<InputRecorder>();
        if (!recorder_->open(options_.recordFile, error)) {
            log.error("Cannot record: " + error);
            return false;
        }
    }
    audio_ = std::make_unique<AudioOut>(log);
    // Needed before updateScreenSize() below and before the first event, since both use the router
    // without a null check.
    input_ = std::make_unique<InputRouter>(engine_);
    // The player's own bindings over the key map's defaults.
    bindControls(engine_);
    openPads();
    // Registered only after the steps that can fail, so the engine never gets to call render() on
    // a half-opened window.
    engine_.addSystem(*this);
    updateScreenSize();
    return true;
}

int Window::run() {
    start();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (step()) {
        // The null argument leaves the event in the queue for the next step() to handle. The 100
        // ms limit lets the loop look at the quit flags even when no event comes.
        if (minimised_) {
            // Nothing runs while the game is out of sight, as on a phone.
            SDL_WaitEventTimeout(nullptr, 100);
            lastFrame_ = SDL_GetPerformanceCounter();
            continue;
        }
        // The frame rate the game asks for, 60 as on a phone by default. Not left to vsync:
        // some renderers claim it and do not wait, others wait for a 144 Hz screen.
        const int fps = engine_.device().targetFrameRate();
        // The period counts from the start of the frame, so the work already done is taken off the
        // delay. At 60 frames a second it is 16.67 ms: after 5 ms of work, 11.67 ms remain and are
        // cut to 11. A frame that ran over gets no delay, and the next delta carries its real
        // length.
        const double period = 1.0 / (fps > 0 ? fps : DefaultFrameRate);
        const double spent =
            static_cast<double>(SDL_GetPerformanceCounter() - lastFrame_) / frequency;
        if (spent < period) SDL_Delay(static_cast<Uint32>((period - spent) * 1000));
    }
    return finish();
}

// The order matters: the recording's head is written before the scene loads and before the hint is
// stored, so it holds the store as this run found it. The clock is set last, which keeps the
// loading time out of the first delta.
void Window::start() {
    if (recorder_) startRecording();
    if (options_.startScene) engine_.loadSceneNow(*options_.startScene);
    showKeysHintOnce();
    lastFrame_ = SDL_GetPerformanceCounter();
}

bool Window::step() {
    if (closing_ || engine_.quitRequested()) return false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    // A close found among the events ends the loop without running one more frame.
    if (closing_) return false;
    // The clock is moved on here as well as in run(), for a caller that owns the loop: the time
    // spent minimised must not arrive as one huge delta.
    if (minimised_) {
        lastFrame_ = SDL_GetPerformanceCounter();
        return true;
    }
    // Read again for each frame, not only on resize events, because render() paints with these
    // numbers during runFrame().
    updateScreenSize();
    const Uint64 now = SDL_GetPerformanceCounter();
    const double delta =
        static_cast<double>(now - lastFrame_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastFrame_ = now;
    counter_.add(delta);
    if (painter_) painter_->setCounter(counterShown_ ? counter_.text() : std::string());
    // While recording, the engine advances by the very number written to the file, so a replay can
    // take equal steps. The frame counter and the sound keep the unrounded time.
    const double played = recorder_ ? InputRecorder::rounded(delta) : delta;
    if (recorder_) recorder_->frame(played);
    engine_.runFrame(played);  // draws in its render phase
    if (screenshotWanted_) takeScreenshot();
    if (!paused_)
        if (const auto* audio = engine_.findSystem<engine::AudioSystem>())
            audio_->pump(*audio, delta);
    if (context_) SDL_GL_SwapWindow(window_);
    // Asked again after the frame, since a script may have requested the quit during it. The
    // caller then stops without waiting out the pacing delay.
    return !closing_ && !engine_.quitRequested();
}

int Window::finish() {
    releaseEverything();
    // Saved before the engine quits and while the recorder still exists, so that a recording gets
    // the placement too.
    if (options_.rememberPlacement) storeWrites([this] { placement_.save(engine_.store()); });
    engine_.quit();
    return 0;
}

void Window::showKeysHintOnce() {
    engine::SettingsStore& store = engine_.store();
    const std::string_view key = game::StoredKeys::KeysHintShown.text;
    if (store.hasKey(key)) return;
    if (painter_)
        painter_->notify("F1: keys", engine_.time().realtimeSinceStartup() + KeysHintSeconds);
    storeWrites([&store, key] { store.setInt(key, 1); });
}

// Runs `write` exactly once, recording or not. With a recorder, a copy of the store from before is
// compared with the store after: a key that is new or has another value is recorded, one rewritten
// with its old value is not. The first hint, for example, finds its key missing from the copy and
// is recorded as 1. A removed key would go unnoticed, so `write` should only set values.
void Window::storeWrites(const std::function<void()>& write) {
    if (!recorder_) {
        write();
        return;
    }
    // The game never sees these writes in a replay: the recording carries them.
    const engine::SettingsMap before = engine_.store().values();
    write();
    for (const auto& [key, value] : engine_.store().values())
        if (auto it = before.find(key); it == before.end() || it->second != value)
            recorder_->storeSet(key, value);
}

// Needs width_ and height_, which open() fills in as its last act. The router gets the recorder
// only at the end, so the head stands in the file before any input.
void Window::startRecording() {
    recorder_->comment("cityroam recording: replay it with");
    recorder_->comment("  cityroam --headless --script " + recorder_->file());
    recorder_->comment("The store as it was at the start, the screen, then each input and frame.");
    recorder_->options(options_.recordOptions);
    for (const auto& [key, value] : engine_.store().values()) recorder_->stored(key, value);
    recorder_->screen(width_, height_);
    input_->setRecorder(recorder_.get());
}

// Gamepads are optional: a failure here costs a warning and the game goes on. A mappings file that
// does not exist is passed over in silence.
void Window::openPads() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        engine_.log().warning(std::string("No gamepads: ") + SDL_GetError());
        return;
    }
    padsStarted_ = true;
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path mappings = options_.padMappingsFile;
    if (!mappings.empty() && fs::exists(mappings, ec) && !fs::is_regular_file(mappings, ec)) {
        // SDL would try to read a folder or a device as a file of some endless size.
        engine_.log().warning("Cannot read the gamepad mappings in " + mappings.string() +
                              ": not a file");
    } else if (!mappings.empty() && fs::exists(mappings, ec)) {
        const int added = SDL_GameControllerAddMappingsFromFile(options_.padMappingsFile.c_str());
        // SDL returns how many mappings it added, or -1 on an error.
        if (added < 0)
            engine_.log().warning("Cannot read the gamepad mappings in " +
                                  options_.padMappingsFile + ": " + SDL_GetError());
        else
            engine_.log().info("Gamepad mappings read from " + options_.padMappingsFile + ": " +
                               std::to_string(added));
    }
    // Pads already plugged in arrive as added events with the first poll.
}

// An added event carries a device index, while the later events of the pad carry its instance id.
// The opened handle is not kept, because padRemoved() gets it back from SDL by that id.
void Window::padAdded(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) {
        const char* name = SDL_GameControllerName(c);
        engine_.log().info(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
    }
}

void Window::padRemoved(const SDL_Event& e) {
    input_->padRemoved(e.cdevice.which);
    if (SDL_GameController* c = SDL_GameControllerFromInstanceID(e.cdevice.which)) {
        SDL_GameControllerClose(c);
        engine_.log().info("Gamepad disconnected");
    }
}

bool Window::restorePlacement(const WindowPlacement& stored) {
    std::vector<ScreenArea> displays;
    // On an error the count is negative and the loop does not run. The empty list then counts as
    // no display, and the place is not restored.
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayBounds(i, &r) == 0) displays.push_back({r.x, r.y, r.w, r.h});
    }
    // Otherwise the window stays centred on the first display.
    if (!stored.onAnyDisplay(displays)) return false;
    SDL_SetWindowPosition(window_, stored.windowed.x, stored.windowed.y);
    return true;
}

// The full-screen flag is brought up to date in any state, but the rectangle only while the window
// is a plain one. That way the last windowed size and place survive full screen, maximising and
// minimising, and are what finish() saves.
void Window::notePlacement() {
    placement_.fullscreen = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Full screen and maximised sizes are the display's: the windowed ones come back after.
    if (placement_.fullscreen ||
        (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)))
        return;
    SDL_GetWindowPosition(window_, &placement_.windowed.x, &placement_.windowed.y);
    SDL_GetWindowSize(window_, &placement_.windowed.width, &placement_.windowed.height);
}

void Window::render(engine::Engine& engine) {
    if (painter_) painter_->paint(engine, 0, width_, height_);
}

// The drawable can have more pixels than the window has units: 1280 units on a display scaled by
// two give 2560. Sizes are held at 1 or more, so a collapsed window never yields zero.
void Window::updateScreenSize() {
    int w = 0, h = 0;
    if (context_)
        SDL_GL_GetDrawableSize(window_, &w, &h);
    else
        SDL_GetWindowSize(window_, &w, &h);
    width_ = std::max(w, 1);
    height_ = std::max(h, 1);
    input_->screenSize(width_, height_);
}

// Mouse events come in window units, while the engine works in drawing pixels. With a 1280 unit
// window and 2560 pixels the factor is 2, so x = 100 becomes 200. A window size of zero falls back
// to a factor of 1 and avoids the division.
engine::Vec2 Window::toPixels(float x, float y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const float sx = ww > 0 ? static_cast<float>(width_) / static_cast<float>(ww) : 1;
    const float sy = wh > 0 ? static_cast<float>(height_) / static_cast<float>(wh) : 1;
    return {x * sx, y * sy};
}

// Maps SDL's large finger ids to small pointer ids, with -1 marking a free slot. Fingers A and B
// get 1 and 2; when A lifts, its slot is freed and the next finger gets 1 while B keeps 2. Only a
// finger going down passes `add`; for others, an unknown finger gives -1.
int Window::fingerId(long long finger, bool add) {
    auto it = std::find(fingers_.begin(), fingers_.end(), finger);
    if (it != fingers_.end()) return static_cast<int>(it - fingers_.begin()) + 1;
    if (!add) return -1;
    // Reuse a free slot so ids stay small.
    it = std::find(fingers_.begin(), fingers_.end(), -1);
    if (it != fingers_.end()) {
        *it = finger;
        return static_cast<int>(it - fingers_.begin()) + 1;
    }
    fingers_.push_back(finger);
    return static_cast<int>(fingers_.size());
}

void Window::handle(const SDL_Event& e) {
    InputRouter& input = *input_;
    switch (e.type) {
        case SDL_QUIT:
            closing_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    releaseEverything();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    minimised_ = true;
                    releaseEverything();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimised_ = false;
                    break;
                case SDL_WINDOWEVENT_MOVED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    notePlacement();
                    updateScreenSize();
                    break;
                default:
                    break;
            }
            // Worked out from both flags after any window event, so a window restored without
            // focus stays paused. Repeated calls with the same answer do nothing.
            setPaused(!focused_ || minimised_);
            break;
        case SDL_KEYDOWN:
            keyDown(e);
            break;
        case SDL_KEYUP:
            input.key(keyAt(e.key.keysym.scancode), false);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            padAdded(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            padRemoved(e);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const char* name = SDL_GameControllerGetStringForButton(
                    static_cast<SDL_GameControllerButton>(e.cbutton.button)))
                input.padButton(e.cbutton.which, name, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            // SDL axes run from -32768 to 32767, so the lowest value divides to slightly below -1
            // and needs the clamp.
            if (const char* name = SDL_GameControllerGetStringForAxis(
                    static_cast<SDL_GameControllerAxis>(e.caxis.axis)))
                input.padAxis(e.caxis.which, name,
                              std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f));
            break;
        case SDL_TEXTINPUT:
            // Typed text counts only while a field is being edited. The same key press still goes
            // through keyDown().
            if (engine::UiSystem::of(engine_).focusedInput()) input.text(e.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events too; their mouse copies are dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            input.pointer(e.type == SDL_MOUSEBUTTONDOWN ? engine::PointerAction::Down
                                                        : engine::PointerAction::Up,
                          toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                          0);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.pointer(engine::PointerAction::Move,
                          toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                          0);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // SDL gives finger positions as fractions of the window, so they scale by the drawing
            // size directly and skip toPixels().
            const engine::Vec2 p{e.tfinger.x * static_cast<float>(width_),
                                 e.tfinger.y * static_cast<float>(height_)};
            const int id = fingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            // Movement or lifting of a finger that has no slot, for instance after
            // releaseEverything() cleared them, is dropped until that finger goes down again.
            if (id < 0) break;
            const engine::PointerAction action =
                e.type == SDL_FINGERDOWN ? engine::PointerAction::Down
                : e.type == SDL_FINGERUP ? engine::PointerAction::Up
                                         : engine::PointerAction::Move;
            input.pointer(action, p, id);
            // Freed only after the router has had the Up, which still needs the id.
            if (action == engine::PointerAction::Up)
                fingers_[static_cast<std::size_t>(id - 1)] = -1;
            break;
        }
        default:
            break;
    }
}

// The window's own shortcuts are taken first and return without telling the router; other keys go
// on to it. Automatic repeats are ignored, so a held key is one press, and holding the full-screen
// key does not flip back and forth.
void Window::keyDown(const SDL_Event& e) {
    if (e.key.repeat) return;
    const SDL_Keycode sym = e.key.keysym.sym;
    if (sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)) {
        toggleFullscreen();
        return;
    }
    const std::string name = keyAt(e.key.keysym.scancode);
    if (const KeyBinding* b = input_->controls().rowFor(name)) {
        switch (b->action) {
            case KeyAction::ShowKeyMap:
                if (painter_) painter_->setKeyMapShown(!painter_->keyMapShown());
                return;
            case KeyAction::FrameCounter:
                // A debug build's own frame-rate label takes the key: one counter at a time.
                if (engine_.device().isDebugBuild()) break;
                counterShown_ = !counterShown_;
                return;
            case KeyAction::Fullscreen:
                toggleFullscreen();
                return;
            case KeyAction::Screenshot:
                // Only a request: step() takes the picture once the frame has been drawn.
                screenshotWanted_ = true;
                return;
            default:
                break;
        }
    }
    input_->key(name, true);
}

void Window::releaseEverything() {
    // Keys and buttons let go when the window stops hearing them, or they would stay held.
    if (input_) input_->releaseAll();
    std::fill(fingers_.begin(), fingers_.end(), -1);
}

void Window::setPaused(bool paused) {
    // Only a change is passed on, as handle() calls this for each window event.
    if (paused == paused_) return;
    paused_ = paused;
    input_->applicationPause(paused);
    if (audio_) audio_->setPaused(paused);
}

void Window::toggleFullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        engine_.log().warning(std::string("Cannot change full screen: ") + SDL_GetError());
        return;
    }
    if (full) {
        // Back to the windowed size and place: not every driver or window manager restores
        // them, and a window left at the display's size would be remembered so.
        SDL_SetWindowSize(window_, placement_.windowed.width, placement_.windowed.height);
        // The marker is not a real position: it is still there when the run began in full screen
        // and no windowed place is known yet.
        if (placement_.windowed.x != static_cast<int>(SDL_WINDOWPOS_CENTERED))
            SDL_SetWindowPosition(window_, placement_.windowed.x, placement_.windowed.y);
    }
    // The frame follows at once, not only when the resize event comes round.
    notePlacement();
    updateScreenSize();
}

void Window::takeScreenshot() {
    // Cleared first, so a failed attempt is not repeated on the next frame.
    screenshotWanted_ = false;
    if (!painter_) return;
    std::string error;
    const double until = engine_.time().realtimeSinceStartup() + NoticeSeconds;
    {
        // Read before the swap: the back buffer holds the frame just drawn.
        const RgbaImage image = GlContext::readFrame(context_->gl(), 0, width_, height_);
        const std::string file = screenshotName(options_.screenshotDirectory);
        // The pixels are already read by now, so the notice cannot appear in its own picture.
        if (PngWriter::write(file, image, error)) {
            engine_.log().info("Screenshot saved to " + file);
            painter_->notify("Screenshot saved to " + file, until);
            return;
        }
    }
    engine_.log().warning("Screenshot failed: " + error);
    painter_->notify("Screenshot failed: " + error, until);
}

}  // namespace app
