#include <CLI/CLI.hpp>
#include <iostream>

#include "app/Game.h"
#include "app/window/OffscreenRenderer.h"
#include "app/window/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"

int main(int argc, char** argv) {
    app::Options o;
    CLI::App cli{"cityroam: an open-city driving game"};
    cli.add_flag("--headless", o.headless, "Run without a window, driven by a play script");
    cli.add_option("--scene", o.scene, "Scene to start in, by name or build index");
    cli.add_option("--script", o.script, "Play script to run (headless)");
    auto* seconds = cli.add_option("--seconds", o.seconds, "Seconds to run after the script");
    cli.add_option("--frames", o.frames, "Frames to run after the script")->excludes(seconds);
    cli.add_option("--seed", o.seed, "Seed of the random source");
    cli.add_option("--data-dir", o.dataDir,
                   "Folder of the progress store (headless runs keep it in memory without one)");
    cli.add_option("--memory-mb", o.memoryMb, "System memory the device reports, in MB");
    cli.add_option("--platform", o.platform, "android, editor or desktop")
        ->check(CLI::IsMember({"android", "editor", "desktop"}));
    cli.add_option("--now", o.now, "Local date and time of the simulated clock (headless)");
    cli.add_option("--tz", o.timeZone, "Time zone: UTC, +02:00 or a name like Europe/Berlin");
    cli.add_option("--locale", o.locale, "Regional formats, e.g. en-US, de-DE, ja-JP");
    cli.add_option("--fps", o.fps, "Frames per second of a headless run")->check(CLI::PositiveNumber);
    cli.add_option("--shots-dir", o.shotsDir, "Folder for screenshots");
    cli.add_option("--width", o.width, "Window or screenshot width")->check(CLI::Range(320, 7680));
    cli.add_option("--height", o.height, "Window or screenshot height")->check(CLI::Range(240, 4320));
    cli.add_flag("--fullscreen", o.fullscreen, "Start the window in full screen");
    CLI11_PARSE(cli, argc, argv);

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
