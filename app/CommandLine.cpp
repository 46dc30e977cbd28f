/*
 * Binds command-line options to fields of the caller's Options and lets a single CLI11 parse fill
 * them in. Numbers are checked as text first, so a value out of range ends the parse as a misspelt
 * option does, with the reason on `err`. After the parse come the window flag and the answer to
 * --help-script. Fields whose option is absent keep the values the caller passed in.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <ostream>
#include <string>

#include "app/PlayCommand.h"
#include "app/PlayScript.h"

namespace app {

namespace {

// A range check on the option's text, before CLI11 converts it (a long would silently
// saturate at 9223372036854775807, an unsigned wrap -1 round).
CLI::Validator numberIn(const char* what, double lo, double hi, bool whole) {
    // CLI11 takes an empty string as acceptance, hence value_or(""). The captures are copies
    // because the validator is called after numberIn has returned; `what` is copied as a pointer,
    // so pass a literal or other text that outlives the parse.
    return CLI::Validator(
        [=](std::string& text) { return checkNumber(text, what, lo, hi, whole).value_or(""); },
        "", "");
}

// Reads the seed as an integer, not through checkNumber, whose bounds are doubles: above 2^53 a
// double cannot tell neighbouring whole numbers apart.
CLI::Validator seedText() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            unsigned long long v = 0;
            const char* e = text.data() + text.size();
            auto [p, ec] = std::from_chars(text.data(), e, v);
            // from_chars stops at the first character it cannot use, so "12x" leaves p short of e
            // and is refused; "-1" fails outright, and 18446744073709551616 is out of range.
            if (text.empty() || ec != std::errc{} || p != e)
                return "expected a whole number from 0 to 18446744073709551615, found '" + text +
                       "'";
            return "";
        },
        "", "");
}

}  // namespace

std::optional<int> parseCommandLine(int argc, const char* const* argv, Options& o,
                                    std::ostream& out, std::ostream& err) {
    CLI::App cli{"cityroam: an open-city driving game"};
    bool helpScript = false;
    CLI::Option* headless =
        cli.add_flag("--headless", o.headless, "Run without a window, driven by a play script");
    cli.add_flag("--help-script", helpScript, "List the commands of a play script and exit");
    cli.add_option("--scene", o.scene, "Scene to start in, by name or build index");
    cli.add_option("--script", o.script, "Play script to run (headless)");
    auto* seconds = cli.add_option("--seconds", o.seconds, "Seconds to run after the script")
                        ->check(numberIn("a number of seconds", 0, MaxRunSeconds, false));
    // Giving both lengths is a parse error; for Options built in code, runHeadless lets seconds
    // win.
    cli.add_option("--frames", o.frames, "Frames to run after the script")
        ->excludes(seconds)
        ->check(numberIn("a number of frames", 0, MaxRunFrames, true));
    cli.add_option("--seed", o.seed, "Seed of the random source")->check(seedText());
    cli.add_option("--data-dir", o.dataDir,
                   "Folder of the progress store (headless runs keep it in memory without one)");
    cli.add_option("--memory-mb", o.memoryMb, "System memory the device reports, in MB")
        ->check(numberIn("a number of megabytes", 1, MaxMemoryMb, true));
    cli.add_option("--platform", o.platform, "android, editor or desktop")
        ->check(CLI::IsMember({"android", "editor", "desktop"}));
    cli.add_option("--now", o.now, "Local date and time of the simulated clock (headless)");
    cli.add_option("--tz", o.timeZone, "Time zone: UTC, +02:00 or a name like Europe/Berlin");
    cli.add_option("--locale", o.locale, "Regional formats, e.g. en-US, de-DE, ja-JP");
    cli.add_option("--fps", o.fps, "Frames per second of a headless run")
        ->check(numberIn("a frame rate", 1, MaxFps, true));
    cli.add_option("--shots-dir", o.shotsDir, "Folder for screenshots");
    const CLI::Option* width =
        cli.add_option("--width", o.width, "Window or screenshot width")->check(CLI::Range(320, 7680));
    const CLI::Option* height = cli.add_option("--height", o.height, "Window or screenshot height")
                                    ->check(CLI::Range(240, 4320));
    const CLI::Option* fullscreen =
        cli.add_flag("--fullscreen", o.fullscreen, "Start the window in full screen");
    cli.add_flag("--grant-rewards", o.grantRewards,
                 "Grant every rewarded ad at once (no ad service is connected)");
    cli.add_flag("--debug", o.debug, "A developer's build: shows the menu's free-coins button");
    cli.add_option("--record", o.record,
                   "Write what you do in the window to FILE, a play script that "
                   "--headless --script FILE replays")
        ->excludes(headless);
    try {
        cli.parse(argc, argv);
        // Counts occurrences, not values: --width 1280 equals the default yet still sets
        // windowGiven. The parse fills in the counts, so this has to follow it.
        o.windowGiven = width->count() + height->count() + fullscreen->count() > 0;
    } catch (const CLI::ParseError& e) {
        // --help arrives here too, since CLI11 throws for it; exit() then prints the help to `out`
        // and returns 0, while errors go to `err` with a nonzero status.
        return cli.exit(e, out, err);
    }
    if (helpScript) {
        out << "A play script is a text file, one command a line; # starts a comment.\n\n"
            << playCommandTable();
        return 0;
    }
    return std::nullopt;
}

}  // namespace app
