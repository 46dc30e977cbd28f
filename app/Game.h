#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/HeadlessOptions.h"
#include "app/PlayRunner.h"

namespace engine {
class Engine;
}

namespace app {

// Builds an engine the way the game runs it: store, device settings, build list. Returns none
// (with the reason in `error`) when an option does not make sense.
std::unique_ptr<engine::Engine> makeGameEngine(const Options& options, std::string& error);

// The build index the options name (--scene), or the first scene; none, with the reason in
// `error`, for a scene the build list does not hold.
std::optional<int> startSceneIndex(engine::Engine& engine, const Options& options,
                                   std::string& error);

using Screenshotter = PlayRunner::Screenshotter;

// Loads the starting scene and plays the script (if any) headless. Returns the exit status.
int runHeadless(engine::Engine& engine, const Options& options, std::ostream& out,
                std::ostream& err, Screenshotter screenshotter = {});

}  // namespace app
