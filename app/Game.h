#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "app/HeadlessOptions.h"

namespace engine {
class Engine;
}

namespace app {

// Builds an engine the way the game runs it: store, device settings, build list. Returns none
// (with the reason in `error`) when an option does not make sense.
std::unique_ptr<engine::Engine> makeGameEngine(const Options& options, std::string& error);

// Loads the starting scene and plays the script (if any) headless. Returns the exit status.
int runHeadless(engine::Engine& engine, const Options& options, std::ostream& out,
                std::ostream& err);

}  // namespace app
