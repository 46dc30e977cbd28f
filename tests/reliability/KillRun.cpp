/*
 * Replays a script of rising values against one data folder, killing the game after random delays,
 * and inspects a copy of the store after each run. An uninterrupted run comes first, to measure
 * the duration and set the lowest value the store may hold. The folder is not emptied between
 * kills, so each run starts from what the last one left. The echoed "committed" lines and the
 * values already found on disk together decide what must still be there.
 */
#include "tests/reliability/KillRun.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <sstream>

#include "tests/reliability/GameProcess.h"
#include "tests/reliability/StoreFile.h"

namespace reliability {

namespace fs = std::filesystem;

namespace {

// A frame costs a tenth of a millisecond headless: this many make most kills land in play
// rather than in start-up or shutdown.
constexpr int FramesPerRun = 6000;
// Values carry the run number, so that they grow from one run to the next.
constexpr long RunStride = 10000;

// Three keys per frame, one of each type, all telling the same frame.
std::string scriptFor(long run) {
    // Run 3, frame 20 stores 30020. Frames stop at 6000, below the stride of 10000, so run 3 ends
    // at 36000 and run 4 begins at 40001: a larger value is always the later one. The echo follows
    // the frame, so a printed number belongs to a frame that has been played.
    std::ostringstream s;
    for (int i = 1; i <= FramesPerRun; ++i) {
        const long v = run * RunStride + i;
        s << "store set Kill_A int " << v << "\nstore set Kill_B float " << v
          << "\nstore set Kill_C string v" << v << "\nframes 1\necho committed " << v << '\n';
    }
    return s.str();
}

// Highest number the script echoed, or 0 if the game was killed before the first echo.
long lastCommitted(const std::string& output) {
    long last = 0;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("committed ", 0) == 0) last = std::max(last, std::stol(line.substr(10)));
    return last;
}

}  // namespace

Tally runKills(const HarnessOptions& o) {
    Tally tally;
    const fs::path dir = o.work / "kills";
    const fs::path data = dir / "data";
    const fs::path store = data / "progress.sqlite";
    const fs::path script = dir / "run.play";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(data);
    // In the city, so that the game's own writes go on beside the script's.
    const std::vector<std::string> argv = {o.game.string(), "--headless",   "--scene",
                                           "GamePlay",      "--data-dir",   data.string(),
                                           "--script",      script.string()};

    // One whole run first: how long a run lasts tells where kills can land.
    writeBytes(script, scriptFor(0));
    // Timed from before the spawn, so start-up is included, as it is in the kill delays.
    const auto started = std::chrono::steady_clock::now();
    double runSeconds = 0;
    {
        GameProcess game(argv);
        if (!game.waitFor(300) || game.exitCode() != 0) {
            tally.fail("setup", "the uninterrupted run failed:\n" + game.output());
            return tally;
        }
        runSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }

    std::mt19937_64 random(o.seed);
    // Run 0 finished, so the store must hold at least its last value, 6000.
    long floor = FramesPerRun;
    long inPlay = 0, inStartUp = 0;
    for (long run = 1; run <= o.count; ++run) {
        ++tally.tries;
        const std::string label =
            "kill " + std::to_string(run) + " (seed " + std::to_string(o.seed) + ")";
        writeBytes(script, scriptFor(run));
        // Reaching a tenth past the expected end lets some kills fall in shutdown too. For a run
        // of 2 s the delay lies between 0 and 2.2 s.
        const double delay = std::uniform_real_distribution<double>(0, runSeconds * 1.1)(random);
        const auto begun = std::chrono::steady_clock::now();
        GameProcess game(argv);
        bool killed = false;
        if (!game.waitFor(delay)) {
            game.kill();
            killed = true;
            // An echo in the output means that play had begun; without one the kill is counted as
            // start-up.
            ++(lastCommitted(game.output()) > 0 ? inPlay : inStartUp);
        } else {
            // The machine's load changes how long a run takes; follow it, so that kills keep
            // landing in play rather than after the end.
            runSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
        }
        if (!killed && (game.exitCode() != 0 || game.signal() != 0))
            tally.fail("crashes", label + ": ended by itself with status " +
                                      std::to_string(game.exitCode()) + ", signal " +
                                      std::to_string(game.signal()) + "\n" + game.output());
        if (game.sanitizerReported())
            tally.fail("crashes", label + ": sanitizer report\n" + game.output());

        // A run killed before its first echo confirms nothing new, but what earlier runs stored
        // must still be there.
        const long confirmed = std::max(floor, lastCommitted(game.output()));
        const StoreContents contents = readStoreCopy(store, dir / "scratch");
        if (!contents.opened || contents.integrity != "ok") {
            tally.fail("damaged stores", label + ": " + contents.error + " " + contents.integrity);
            // Without readable rows there is nothing to compare, and floor stays as it was for the
            // next run.
            continue;
        }
        for (const auto& entry : fs::directory_iterator(data))
            if (entry.path().filename().string().find(".broken-") != std::string::npos)
                tally.fail("damaged stores", label + ": the game moved its store aside");

        // A missing row gives an empty string, which fails the prefix tests below instead of being
        // parsed.
        const auto row = [&](const char* key) {
            auto it = contents.rows.find(key);
            return it == contents.rows.end() ? std::string() : it->second;
        };
        const std::string a = row("Kill_A");
        const long value = a.rfind("0|", 0) == 0 ? std::stol(a.substr(2)) : -1;
        const std::string b = row("Kill_B");
        const std::string c = row("Kill_C");
        // The prefixes are tested before the numbers are parsed. The float row is compared after
        // rounding, because above 16777216 a float cannot hold every integer: 16780001 becomes
        // 16780000.
        const bool oneFrame =
            value > 0 && b.rfind("1|", 0) == 0 &&
            std::stod(b.substr(2)) == static_cast<double>(static_cast<float>(value)) &&
            c == "2|v" + std::to_string(value);
        // A value above confirmed is accepted, since the kill can land after the commit but before
        // its echo.
        if (!oneFrame)
            tally.fail("torn frames", label + ": " + a + " / " + b + " / " + c);
        else if (value < confirmed)
            tally.fail("lost values", label + ": holds " + std::to_string(value) + " after " +
                                          std::to_string(confirmed) + " was committed");
        // What was once seen on disk must not go back, even if the next run dies before writing.
        if (oneFrame) floor = std::max(floor, value);
        if (run % 100 == 0) {
            std::printf("kills: %ld done, %ld failures\n", run, tally.failures());
            std::fflush(stdout);
        }
    }
    char info[160];
    std::snprintf(info, sizeof info,
                  "the last whole run lasted %.2f s; %ld kills landed in play, %ld in "
                  "start-up, the rest after the end",
                  runSeconds, inPlay, inStartUp);
    tally.info = info;
    fs::remove_all(dir, ec);
    return tally;
}

}  // namespace reliability
