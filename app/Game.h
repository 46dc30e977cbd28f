#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/HeadlessOptions.h"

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

// Renders the current frame to a PNG file for the play script's `screenshot`.
using Screenshotter =
    std::function<bool(engine::Engine&, const std::string& file, std::string& error)>;

// Loads the starting scene and plays the script (if any) headless. Returns the exit status.
int runHeadless(engine::Engine& engine, const Options& options, std::ostream& out,
                std::ostream& err, Screenshotter screenshotter = {});

}  // namespace app
