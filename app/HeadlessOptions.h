#pragma once

#include <optional>
#include <string>

namespace app {

// Limits of the numbers on the command line: past them a run is a mistake, not a long test.
inline constexpr double MaxRunSeconds = 86400;     // a day
inline constexpr double MaxRunFrames = 5184000;    // a day at 60 fps
inline constexpr double MaxMemoryMb = 1 << 24;     // 16 TB
inline constexpr double MaxFps = 1000;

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
    bool windowGiven = false;  // --width, --height or --fullscreen: they win over the stored window
    bool grantRewards = false;
    bool debug = false;
    // A window run writes what the player does there as a play script to this file.
    std::string record;
};

}  // namespace app
