#pragma once

#include <optional>
#include <string>

namespace app {

// The command line, as parsed.
struct Options {
    bool headless = false;
    std::string scene;  // name or build index; empty: the first scene
    std::string script;
    std::optional<double> seconds;
    std::optional<long> frames;
    unsigned long long seed = 1;
    std::string dataDir;
    std::optional<int> memoryMb;
    std::string platform;  // android | editor | desktop
    std::string now;       // local date and time
    std::string timeZone;
    std::string locale;
    int fps = 60;
    std::string shotsDir;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
};

}  // namespace app
