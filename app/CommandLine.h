#pragma once

#include <iosfwd>
#include <optional>

#include "app/HeadlessOptions.h"

namespace app {

// Reads the command line into `options`, checking every number's range. Returns the exit
// status when the program should stop now (help printed to `out`, or an option refused with
// the reason on `err`), none when the game should start.
std::optional<int> parseCommandLine(int argc, const char* const* argv, Options& options,
                                    std::ostream& out, std::ostream& err);

}  // namespace app
