#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/window/FontCache.h"
#include "app/window/FrameCounter.h"
#include "app/input/PadReader.h"
#include "app/window/WindowPlacement.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"

struct SDL_Window;
union SDL_Event;

namespace engine {
class Engine;
}

namespace app {

class AudioOut;
class GlContext;
class GlFramePainter;
class InputRecorder;
class InputRouter;

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // Open with the size, place and full-screen state the last run left in the store (when
    // there is one) rather than the three above, and keep them there for the next run.
    bool rememberPlacement = true;
    std::string title = "cityroam";
    // Loaded before the first frame, as a phone starts the first scene of the build; none when
    // the caller has loaded a scene already.
    std::optional<int> startScene = 0;
    // Where F12 writes its PNG files.
    std::string screenshotDirectory = ".";
    std::string fontDirectory = FontCache::DefaultDirectory;
    // More gamepad mappings in SDL's text form, read when present (SDL_GAMECONTROLLERCONFIG
    // adds more still); SDL knows the common pads without either.
    std::string padMappingsFile;
    // Writes what the player does as a play script that a headless run replays (see
    // InputRecorder); empty: no recording. `recordOptions` is the run's command line as the
    // replay needs it (seed, scene, region...), written at the top.
    std::string recordFile;
    std::string recordOptions;
    // False: a plain SDL window without GL, drawing nothing (SDL's dummy video driver, where
    // tests drive the window with synthetic events).
    bool draw = true;
};

// Plays an engine in an SDL window until the player closes it or a script quits. Returns the
// process exit status: 0, or 1 when no window can be opened (no display), said in the log.
int runWindow(engine::Engine& engine, const WindowOptions& options);

// The window front end: SDL events become the engine's input (keys, mouse and touch pointers,
// the key map's on-screen controls, typing into the edited field), each frame runs with the real
// time that passed and is drawn in the frame's render phase, the mix goes to the sound card.
// Focus lost or minimised is the application pause; closing is the application quit.
class Window : public engine::EngineSystem {
public:
    Window(engine::Engine& engine, const WindowOptions& options);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with a message in the log when SDL has no display or no GL driver.
    bool open();
    // Until closed; returns the exit status.
    int run();
    // run() in pieces for a caller that owns the loop (the browser's frame callback): start
    // once, step once a frame until it says false, then finish for the exit status.
    void start();
    bool step();
    int finish();
    // The application pause, as focus lost or minimised gives it; the browser's page-hidden
    // handler calls it at once, since no frame runs while the page is hidden.
    void setPaused(bool paused);

    void render(engine::Engine& engine) override;

private:
    void handle(const SDL_Event& event);
    void keyDown(const SDL_Event& event);
    void openPads();
    void padAdded(int deviceIndex);
    void padRemoved(const SDL_Event& event);
    void releaseEverything();
    void toggleFullscreen();
    void updateScreenSize();
    // False when the stored place is on no display that exists now.
    bool restorePlacement(const WindowPlacement& placement);
    void notePlacement();
    // The first play says where the keys are; later ones do not.
    void showKeysHintOnce();
    void takeScreenshot();
    // A value the window itself stores, noted in the recording as the window wrote it.
    void storeWrites(const std::function<void()>& write);
    // The recording's head: the options and the store as the run starts.
    void startRecording();
    engine::Vec2 toPixels(float windowX, float windowY) const;
    int fingerId(long long finger, bool add);

    engine::Engine& engine_;
    WindowOptions options_;
    std::unique_ptr<GlContext> context_;
    SDL_Window* window_ = nullptr;  // the context's, or our own when nothing is drawn
    bool videoStarted_ = false;
    std::unique_ptr<FontCache> fonts_;
    std::unique_ptr<GlFramePainter> painter_;
    std::unique_ptr<AudioOut> audio_;
    std::unique_ptr<InputRecorder> recorder_;
    std::unique_ptr<InputRouter> input_;
    FrameCounter counter_;
    std::uint64_t lastFrame_ = 0;  // performance counter at the last frame's start
    bool counterShown_ = false;
    WindowPlacement placement_;
    int width_ = 0, height_ = 0;  // drawing pixels
    bool closing_ = false;
    bool focused_ = true, minimised_ = false, paused_ = false;
    bool screenshotWanted_ = false;
    bool padsStarted_ = false;
    std::vector<long long> fingers_;  // slot i is pointer id i + 1; 0 is the mouse
};

}  // namespace app
