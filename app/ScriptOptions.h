#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "app/HeadlessOptions.h"

namespace engine {
class Engine;
}

namespace app {

// A script whose set-up holds `options` lines (a recording) gives the run those options before
// the engine is made; what the command line itself gives wins over them. Returns the exit
// status when an option is refused (the reason on `err`), none to go on. A script that cannot
// be read is left for the run to report.
std::optional<int> applyScriptOptions(int argc, const char* const* argv, Options& options,
                                      std::ostream& err);

// The `options` line of a recording of this run: what its replay needs to start as it did
// (seed, scene, the device's region, zone, memory and platform, the clock's start, debug and
// rewards).
std::string recordingOptions(const Options& options, engine::Engine& engine, int startScene);

}  // namespace app
