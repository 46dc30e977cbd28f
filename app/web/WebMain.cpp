// The browser build's entry. The page hands over the command line (from its address); a
// headless run plays its script at once and ends, a window run gives each frame to the
// browser's frame callback (no blocking loop, no ASYNCIFY). Progress lives in IndexedDB:
// the page mounts it at DataFolder before main, and every store write is copied back. A test
// driver plays script lines against the running window and reads what real input did.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <iostream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/ExpectCommands.h"
#include "app/Game.h"
#include "app/PlayRunner.h"
#include "app/PlayScript.h"
#include "app/ScriptOptions.h"
#include "app/WindowStart.h"
#include "app/window/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Readings.h"
#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"

extern "C" void cityroam_keep_audio_helpers();

namespace {

constexpr const char* DataFolder = "/cityroam";

// clang-format off
// Copies the in-memory files to IndexedDB; a copy asked for while one runs follows it. A
// browser that refuses (private mode, no quota) leaves the values in memory, said once.
EM_JS(void, mirrorToIndexedDb, (), {
    if (Module.cityroamMirror) Module.cityroamMirror();
    else if (Module.onStoreMirrored) Module.onStoreMirrored();
});
// clang-format on

class WebRun {
public:
    WebRun(std::unique_ptr<engine::Engine> engine, const app::WindowOptions& options)
        : engine_(std::move(engine)), window_(*engine_, options) {}

    bool open() { return window_.open(); }
    void start() {
        window_.start();
        mirrored_ = engine_->store().writesDone();
    }

    // One frame; false once the game has ended.
    bool frame() {
        const bool going = window_.step();
        if (!going) window_.finish();
        mirrorIfWritten();
        return going;
    }

    engine::Engine& engine() { return *engine_; }

    void pageHidden(bool hidden) {
        window_.setPaused(hidden);  // saves the store on the way out
        mirrorIfWritten();
    }

private:
    void mirrorIfWritten() {
        const std::uint64_t writes = engine_->store().writesDone();
        if (writes == mirrored_) return;
        mirrored_ = writes;
        mirrorToIndexedDb();
    }

    std::unique_ptr<engine::Engine> engine_;
    app::Window window_;
    std::uint64_t mirrored_ = 0;
};

// The window run, while there is one: what the driver's calls below act on.
WebRun* liveRun = nullptr;

void onFrame(void* run) {
    auto* r = static_cast<WebRun*>(run);
    if (r->frame()) return;
    emscripten_cancel_main_loop();
    liveRun = nullptr;
    delete r;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* run) {
    static_cast<WebRun*>(run)->pageHidden(e->hidden != 0);
    return EM_FALSE;
}

}  // namespace

extern "C" {

// Plays script lines against the running window between two frames, as a headless run would
// (frames they ask for run at once, undrawn); the output goes where the game's does. 0 when
// every line passed, 1 at the first that failed, 2 for text that is no script or no window.
EMSCRIPTEN_KEEPALIVE int cityroam_play(const char* text) {
    if (!liveRun || !text) return 2;
    app::ScriptError error;
    const auto script = app::PlayScript::parse(text, error);
    if (!script) {
        std::cerr << "cityroam_play: line " << error.line << ": " << error.message << '\n';
        return 2;
    }
    engine::Engine& engine = liveRun->engine();
    app::PlayRunner runner(engine, std::cout);
    runner.setFrameSeconds(engine.time().fixedFrameDuration());
    const bool ok = runner.run(*script);
    std::cout.flush();
    return ok ? 0 : 1;
}

// A value as `expect value` reads it at PATH (an object or @world), or the number stored at a
// key when PATH is @store; NaN when there is none.
EMSCRIPTEN_KEEPALIVE double cityroam_value(const char* path, const char* name) {
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    if (!liveRun || !path || !name) return none;
    engine::Engine& engine = liveRun->engine();
    if (std::string_view(path) == "@store")
        return app::commands::storedNumber(engine.store(), name).value_or(none);
    std::ostringstream quiet;
    app::PlayRunner runner(engine, quiet);
    engine::Readings readings;
    app::Mismatch why;
    if (!app::commands::readingsAt(runner, path, readings, why)) return none;
    return readings.find(name).value_or(none);
}

}  // extern "C"

int main(int argc, char** argv) {
    cityroam_keep_audio_helpers();
    // Progress goes to the IndexedDB folder unless the page named another.
    std::vector<char*> args(argv, argv + argc);
    std::string dataOption = "--data-dir", dataFolder = DataFolder;
    bool hasDataDir = false, headless = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        hasDataDir = hasDataDir || a == "--data-dir" || a.rfind("--data-dir=", 0) == 0;
        headless = headless || a == "--headless";
    }
    if (!hasDataDir && !headless) {
        args.push_back(dataOption.data());
        args.push_back(dataFolder.data());
    }

    app::Options o;
    if (auto status = app::parseCommandLine(static_cast<int>(args.size()), args.data(), o,
                                            std::cout, std::cerr))
        return *status;
    // A recording replayed in the page starts as it was recorded.
    if (auto status = app::applyScriptOptions(static_cast<int>(args.size()), args.data(), o,
                                              std::cerr))
        return *status;
    std::string error;
    auto engine = app::makeGameEngine(o, error);
    if (!engine) {
        std::cerr << "cityroam: " << error << '\n';
        return 2;
    }
    engine->input().setScreenSize({static_cast<float>(o.width), static_cast<float>(o.height)});
    if (o.headless) {
        // A script run in the page (given in its address or by a test driver) keeps what it
        // stored when it was given the IndexedDB folder.
        const int status = app::runHeadless(*engine, o, std::cout, std::cerr);
        engine.reset();  // the store's last save
        mirrorToIndexedDb();
        return status;
    }

    const auto w = app::windowOptionsFor(*engine, o, error);
    if (!w) {
        std::cerr << "cityroam: " << error << '\n';
        return 2;
    }
    auto* run = new WebRun(std::move(engine), *w);
    if (!run->open()) {
        delete run;
        return 1;
    }
    run->start();
    liveRun = run;
    emscripten_set_visibilitychange_callback(run, EM_FALSE, onVisibility);
    emscripten_set_main_loop_arg(onFrame, run, 0, EM_FALSE);
    return 0;
}
