#include <iostream>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/window/OffscreenRenderer.h"
#include "app/window/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"

int main(int argc, char** argv) {
    app::Options o;
    if (auto status = app::parseCommandLine(argc, argv, o, std::cout, std::cerr)) return *status;

    std::string error;
    auto engine = app::makeGameEngine(o, error);
    if (!engine) {
        std::cerr << "cityroam: " << error << '\n';
        return 2;
    }
    engine->input().setScreenSize({static_cast<float>(o.width), static_cast<float>(o.height)});

    if (o.headless) {
        app::OffscreenRenderer renderer(engine->log());
        return app::runHeadless(*engine, o, std::cout, std::cerr,
                                [&renderer](engine::Engine& e, const std::string& file,
                                            std::string& err) {
                                    return renderer.screenshot(e, file, err);
                                });
    }
    const auto start = app::startSceneIndex(*engine, o, error);
    if (!start) {
        std::cerr << "cityroam: " << error << '\n';
        return 2;
    }
    app::WindowOptions w;
    w.width = o.width;
    w.height = o.height;
    w.fullscreen = o.fullscreen;
    w.startScene = *start;
    if (!o.shotsDir.empty()) w.screenshotDirectory = o.shotsDir;
    return app::runWindow(*engine, w);
}
