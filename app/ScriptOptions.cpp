/*
 * Carries a run's options into and out of a recording. Before the engine exists,
 * applyScriptOptions folds the script's `options` lines and then the real command line into one
 * fresh Options. During a recorded run, recordingOptions writes the matching line from the live
 * engine and device, in the same command-line syntax, so the first function can read it back.
 */
#include "app/ScriptOptions.h"

#include <cstdio>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/CommandLine.h"
#include "app/PlayCommand.h"
#include "app/PlayScript.h"
#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/device/ManualClock.h"
#include "engine/device/TimeZone.h"
#include "engine/text/DateTime.h"
#include "engine/text/Region.h"

namespace app {

std::optional<int> applyScriptOptions(int argc, const char* const* argv, Options& o,
                                      std::ostream& err) {
    if (o.script.empty()) return std::nullopt;
    ScriptError e;
    const std::optional<PlayScript> script = PlayScript::load(o.script, e);
    if (!script) return std::nullopt;
    // Each `options` line of the set-up in turn, then the command line over them.
    Options merged;
    bool any = false;
    for (std::size_t c = 0; c < script->setUpCount(); ++c) {
        const ScriptCommand& line = script->commands()[c];
        if (line.command->verb != "options") continue;
        any = true;
        // parseCommandLine takes an argv, so a program name fills slot 0 and the `options` word
        // itself is skipped. The pointers refer to strings owned by `script`, which outlives the
        // call.
        std::vector<const char*> args{argc > 0 ? argv[0] : "cityroam"};
        for (std::size_t i = 1; i < line.words.size(); ++i) args.push_back(line.words[i].c_str());
        std::ostringstream quiet, why;
        // Any status ends the run with 2, and the parser's message gets the script's name and line
        // in front.
        if (parseCommandLine(static_cast<int>(args.size()), args.data(), merged, quiet, why)) {
            err << o.script << ":" << line.line << ": " << why.str();
            return 2;
        }
    }
    if (!any) return std::nullopt;
    std::ostringstream quiet;
    // Parsing into the same `merged` lets the later value win: `--seed 1` in the script and
    // `--seed 7` here leave 7.
    if (auto status = parseCommandLine(argc, argv, merged, quiet, err)) return status;
    // The caller's options change only once every parse has gone through.
    o = merged;
    return std::nullopt;
}

namespace {

const char* platformName(engine::Platform p) {
    switch (p) {
        case engine::Platform::Android:
            return "android";
        case engine::Platform::WindowsEditor:
            return "editor";
        default:
            return "desktop";
    }
}

}  // namespace

std::string recordingOptions(const Options& o, engine::Engine& engine, int startScene) {
    engine::Device& device = engine.device();
    std::string line =
        "--seed " + std::to_string(o.seed) + " --scene " + std::to_string(startScene);
    line += " --locale " + device.region().name;
    line += " --tz " + device.timeZone().name();
    if (device.systemMemoryMb() > 0)
        line += " --memory-mb " + std::to_string(device.systemMemoryMb());
    line += std::string(" --platform ") + platformName(device.platform());
    // Without a simulated clock no `--now` is written.
    if (engine::ManualClock* clock = engine.simulatedClock()) {
        const engine::DateTime local = device.timeZone().toLocal(clock->universalNow());
        char when[32];
        // The T keeps date and time one word when the script line is split; a space would make
        // two.
        std::snprintf(when, sizeof when, "%04d-%02d-%02dT%02d:%02d:%02d", local.year(),
                      local.month(), local.day(), local.hour(), local.minute(), local.second());
        line += std::string(" --now ") + when;
    }
    if (o.fps != Options{}.fps) line += " --fps " + std::to_string(o.fps);
    if (o.debug) line += " --debug";
    if (o.grantRewards) line += " --grant-rewards";
    return line;
}

}  // namespace app
