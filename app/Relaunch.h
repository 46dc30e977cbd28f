#pragma once

#include <string>

namespace app {

struct Options;

// A run that needs the window's libraries: a window, or a play script that renders.
bool needsWindowLibraries(const Options& options);

// Replaces this process with the program `name` from this program's own folder, given the same
// arguments. Returns only when that fails, with the reason in `error`.
void relaunchBeside(const char* name, char** argv, std::string& error);

}  // namespace app
