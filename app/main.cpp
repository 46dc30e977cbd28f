// Two programs from this file: `cityroam` runs headless without the window's libraries (SDL, X11,
// PulseAudio, FreeType and the rest load in tens of milliseconds) and hands a window or a script
// that renders to `cityroam-window`, which has them.
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/ScriptOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Sanitized.h"
#ifdef CITYROAM_WINDOW
#include "app/WindowStart.h"
#include "app/window/GlOffscreenRenderer.h"
#include "app/window/Window.h"
#else
#include "app/Relaunch.h"
#endif

int main(int argc, char** argv) {
    app::Options o;
    if (auto status = app::parseCommandLine(argc, argv, o, std::cout, std::cerr)) return *status;
    if (auto status = app::applyScriptOptions(argc, argv, o, std::cerr)) return *status;
#ifndef CITYROAM_WINDOW
    if (app::needsWindowLibraries(o)) {
        std::string error;
        app::relaunchBeside("cityroam-window", argv, error);
        std::cerr << "cityroam: " << error << '\n';
        return 2;
    }
#endif

    std::string error;
    auto engine = app::makeGameEngine(o, error);
    if (!engine) {
        std::cerr << "cityroam: " << error << '\n';
        return 2;
    }
    engine->input().setScreenSize({static_cast<float>(o.width), static_cast<float>(o.height)});

#ifndef CITYROAM_WINDOW
    const int status = app::runHeadless(*engine, o, std::cout, std::cerr);
    // The run has quit (the quit hooks ran). With the store in memory nothing the engine does
    // from here on can reach a file or the output, and tearing the city down object by object
    // cost a fifth of a short run; a sanitized build still tears down, so that it is checked.
    if (!CITYROAM_ADDRESS_SANITIZED && o.dataDir.empty()) {
        std::cout.flush();
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
#else
    if (o.headless) {
        app::GlOffscreenRenderer renderer(engine->log());
        return app::runHeadless(*engine, o, std::cout, std::cerr,
                                [&renderer](engine::Engine& e, const std::string& file,
                                            std::string& err) {
                                    return renderer.screenshot(e, file, err);
                                });
    }
    const auto w = app::windowOptionsFor(*engine, o, error);
    if (!w) {
        std::cerr << "cityroam: " << error << '\n';
        return 2;
    }
    return app::runWindow(*engine, *w);
#endif
}
