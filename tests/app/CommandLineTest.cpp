/*
 * Feeds argument lists held in memory to the command-line parser and checks the status it returns,
 * the options it fills in and the text it writes. An empty status lets the run go on; a set one is
 * the exit code, 0 after help and nonzero after a refusal. Options from a script are applied in a
 * second step, after the command line has been parsed into the same object, and that order is what
 * the script test checks.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/PlayCommand.h"
#include "app/ScriptOptions.h"

namespace {

struct Parsed {
    std::optional<int> status;
    app::Options options;
    std::string out, err;
};

// Puts the program name in front, since an argument list starts with it, so a test passes only the
// options themselves.
Parsed parse(std::vector<const char*> args) {
    args.insert(args.begin(), "cityroam");
    Parsed p;
    std::ostringstream out, err;
    p.status = app::parseCommandLine(static_cast<int>(args.size()), args.data(), p.options, out,
                                     err);
    p.out = out.str();
    p.err = err.str();
    return p;
}

}  // namespace

// The two long numbers lie one past their types: 9223372036854775808 is 2^63, too big for a signed
// 64-bit count, and 18446744073709551616 is 2^64, too big for an unsigned seed. 9e18 would still
// fit in 64 bits but is refused as well.
TEST(CommandLine, NumbersOutOfRangeAreRefused) {
    const std::vector<std::vector<const char*>> refused = {
        {"--seconds", "inf"},       {"--seconds", "nan"},
        {"--seconds", "1e300"},     {"--seconds", "-1"},
        {"--frames", "9223372036854775808"}, {"--frames", "9e18"},
        {"--frames", "1.5"},        {"--seed", "-1"},
        {"--seed", "18446744073709551616"}, {"--memory-mb", "-1"},
        {"--memory-mb", "0"},       {"--fps", "0"},
    };
    for (const auto& args : refused) {
        SCOPED_TRACE(std::string(args[0]) + " " + args[1]);
        const Parsed p = parse(args);
        ASSERT_TRUE(p.status);
        EXPECT_NE(*p.status, 0);
        EXPECT_NE(p.err.find(args[0]), std::string::npos) << p.err;
    }
}

// The seed is 2^64 - 1, the largest allowed. Read by way of a double it would lose its last
// digits, so this also keeps the parser on whole-number reading.
TEST(CommandLine, NumbersInRangeAreRead) {
    const Parsed p = parse({"--headless", "--seconds", "2.5", "--seed", "18446744073709551615",
                            "--memory-mb", "2048", "--fps", "30"});
    ASSERT_FALSE(p.status) << p.err;
    EXPECT_DOUBLE_EQ(*p.options.seconds, 2.5);
    EXPECT_EQ(p.options.seed, 18446744073709551615ull);
    EXPECT_EQ(*p.options.memoryMb, 2048);
    EXPECT_EQ(p.options.fps, 30);
    EXPECT_EQ(*parse({"--frames", "120"}).options.frames, 120);
}

TEST(CommandLine, ARecordingIsMadeInTheWindowOnly) {
    const Parsed window = parse({"--record", "bug.play"});
    ASSERT_FALSE(window.status) << window.err;
    EXPECT_EQ(window.options.record, "bug.play");
    const Parsed headless = parse({"--headless", "--record", "bug.play"});
    ASSERT_TRUE(headless.status);
    EXPECT_NE(*headless.status, 0);
    EXPECT_NE(headless.err.find("--record"), std::string::npos) << headless.err;
}

// A recording's `options` lines set the run up; the command line's own options win over them.
TEST(CommandLine, AScriptsOptionsComeUnderTheCommandLines) {
    const std::string file = ::testing::TempDir() + "cityroam-options.play";
    std::ofstream(file) << "options --seed 9 --scene GamePlay --locale de-DE --debug\n"
                           "stored Coins_ int 5\n"
                           "options --tz Europe/Berlin\n"
                           "frames 1\n";
    // The order matters: the second half passes a count of 4, which keeps the arguments up to the
    // script's path and drops --seed 2.
    std::vector<const char*> args{"cityroam", "--headless", "--script", file.c_str(), "--seed",
                                  "2"};
    app::Options o;
    std::ostringstream out, err;
    ASSERT_FALSE(app::parseCommandLine(static_cast<int>(args.size()), args.data(), o, out, err));
    ASSERT_FALSE(app::applyScriptOptions(static_cast<int>(args.size()), args.data(), o, err))
        << err.str();
    EXPECT_EQ(o.seed, 2u);
    EXPECT_EQ(o.scene, "GamePlay");
    EXPECT_EQ(o.locale, "de-DE");
    EXPECT_EQ(o.timeZone, "Europe/Berlin");
    EXPECT_TRUE(o.debug);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, file);

    // A value the command line would refuse is refused from the script too, naming the line.
    std::ofstream(file) << "# made by hand\noptions --fps 0\n";
    // Starts from fresh options, so that nothing the first script set carries over.
    o = {};
    ASSERT_FALSE(app::parseCommandLine(4, args.data(), o, out, err));
    const auto status = app::applyScriptOptions(4, args.data(), o, err);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 2);
    EXPECT_NE(err.str().find(file + ":2: "), std::string::npos) << err.str();
    std::remove(file.c_str());
}

// The README documents the play-script commands with the very table --help-script prints.
TEST(CommandLine, HelpScriptListsTheCommandTableTheReadmeShows) {
    const Parsed p = parse({"--help-script"});
    ASSERT_TRUE(p.status);
    EXPECT_EQ(*p.status, 0);
    const std::string table = app::playCommandTable();
    EXPECT_NE(p.out.find(table), std::string::npos);
    std::ifstream readme(CITYROAM_SOURCE_DIR "/README.md");
    ASSERT_TRUE(readme);
    std::stringstream text;
    text << readme.rdbuf();
    // The table must stand in the README character for character; a changed space is enough to
    // fail.
    EXPECT_NE(text.str().find(table), std::string::npos)
        << "README.md's play-script table differs from --help-script; paste this:\n"
        << table;
}
