#pragma once

#include <optional>
#include <string>

#include "app/HeadlessOptions.h"
#include "app/window/Window.h"

namespace engine {
class Engine;
}

namespace app {

// The window the command line asks for, opening on its start scene, for the desktop and the
// browser alike; none, with the reason in `error`, for a scene the build list does not hold.
std::optional<WindowOptions> windowOptionsFor(engine::Engine& engine, const Options& options,
                                              std::string& error);

}  // namespace app
