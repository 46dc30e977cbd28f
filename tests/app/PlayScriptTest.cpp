/*
 * Checks how play scripts and recordings are read, without running any of them. Parsing yields the
 * list of commands with their line numbers and split words, or an error with the line and a
 * message, so that a bad script is turned down as a whole before it starts. The smaller readers
 * for words, durations and dates are tested on their own, and so is the check on the file a script
 * is loaded from.
 */
#include "app/PlayScript.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "app/input/InputRecorder.h"
#include "engine/text/DateTime.h"
#include "engine/text/Region.h"
#include "tests/support/TempFolder.h"

using app::PlayScript;
using app::ScriptError;

// Quotes keep spaces within one word, a backslash puts a quote mark inside it, and # outside
// quotes starts a comment. The two slashes of a path do not start one.
TEST(PlayScript, SplitsWordsWithQuotesAndComments) {
    std::vector<std::string> w;
    ASSERT_TRUE(app::splitWords(R"(expect text //Coins "1 200 \"c\"" # trailing)", w));
    EXPECT_EQ(w, (std::vector<std::string>{"expect", "text", "//Coins", "1 200 \"c\""}));
    EXPECT_FALSE(app::splitWords(R"(echo "open)", w));
}

// A number without a unit means seconds. With units, 3h gives 10800 and 2d gives 172800, while
// text without a number gives no value at all.
TEST(PlayScript, DurationsTakeUnits) {
    EXPECT_DOUBLE_EQ(*app::parseDuration("90s"), 90);
    EXPECT_DOUBLE_EQ(*app::parseDuration("3h"), 3 * 3600);
    EXPECT_DOUBLE_EQ(*app::parseDuration("2d"), 2 * 86400);
    EXPECT_DOUBLE_EQ(*app::parseDuration("0.5"), 0.5);
    EXPECT_FALSE(app::parseDuration("soon"));
    EXPECT_FALSE(app::parseDuration(""));
}

TEST(PlayScript, AcceptsEveryCommandForm) {
    const char* script = R"(# a comment line
wait 1.5
frames 3
until //Panel active 2
until Canvas/Panel inactive
press //driveBtnUi
pointer down //Throttle
pointer up //Throttle
key down w
key up w
hold space 0.5
slider //Music 0.25
type //Age "27"
expect //Panel active
expect text //Coins "100"
expect contains //Coins "1"
expect interactable //Buy no
expect store Coins_ 250
expect store NewUser_ absent
expect scene GamePlay
expect scene 4
expect timescale 0.05
expect log "Player Exit"
expect store Coins_ >= 100
expect store Music_Vol ~ 0.5 0.01
expect value //Car kmh > 40
expect value @world gravity.y ~ -9.81 0.01
expect position //Player 0 0 5 0.5
expect distance //Dog //Player <= 4
expect sound Button_Click playing
expect sound Win stopped
expect music GameplayMusic
expect event pause_btn
expect event pause_btn 2
store set Coins_ int 500
store set Music_Vol float 0.5
store set PlayerName string "Ann Lee"
store delete Coins_
clock set 12/23/2026 8:00:00 AM
clock advance 3h
teleport //Player 1 0 2
teleport //Player 1 0 2 90
dump
dump //HUD
echo hello world
screenshot city.png
)";
    ScriptError e;
    auto s = PlayScript::parse(script, e);
    ASSERT_TRUE(s) << e.line << ": " << e.message;
    // One command for each line but the comment, so a line added to the script changes this
    // number.
    EXPECT_EQ(s->commands().size(), 45u);
    EXPECT_EQ(s->commands().front().line, 2);
    // Only the leading lines of a recording count as set-up; this script has none.
    EXPECT_EQ(s->setUpCount(), 0u);
}

// Every frame the window records reads back as a frame line, to the bit.
TEST(PlayScript, RecordedFrameTimesReadBackExactly) {
    // The values are chosen to be awkward for six decimal places. 1e-9, for one, has no digit
    // there and cannot come back as it was, so the rounding must first turn it into a number that
    // the text can hold.
    for (double real : {0.0, 1e-9, 0.0166666666, 0.0170004999, 0.3333333, 250.25, 1e9}) {
        const double played = app::InputRecorder::rounded(real);
        char line[64];
        // Six places have to match what the recorder rounds to; with fewer, the number read back
        // would differ from the one played.
        std::snprintf(line, sizeof line, "frame %.6f\n", played);
        ScriptError e;
        const auto s = PlayScript::parse(line, e);
        ASSERT_TRUE(s) << line << e.message;
        // Compared exactly and not within a tolerance, since small differences in frame times
        // would add up when a recording is played. Word 0 is the command's name and word 1 the
        // time.
        EXPECT_EQ(*app::parseDuration(s->commands()[0].words[1]), played) << line;
    }
}

TEST(PlayScript, ARecordingsSetUpLeadsAndItsInputsFollow) {
    // In this raw string the backslashes reach the parser unchanged, so it is the parser that must
    // turn \" into a quote mark and \n into a line break.
    const char* script = R"(# cityroam recording
options --seed 4 --scene 4 --locale de-DE --tz Europe/Berlin --now 2026-01-01T12:00:00 --debug
stored "Coins_" int 300
stored "Profile \"name\"" string "Ana\nMaria"
screen 800 450
frame 0.016712
key down "w"
pad 7 axis leftx 0.899990845
pad 7 button start down
pad 7 removed
mouse down 400 225
touch move 2 640 360.5
text "Ana"
release all
application pause
application resume
screen 1920 1080
store set "Keys_Hint_Shown" int 1
)";
    ScriptError e;
    auto s = PlayScript::parse(script, e);
    ASSERT_TRUE(s) << e.line << ": " << e.message;
    EXPECT_EQ(s->commands().size(), 17u);
    // The second screen line comes after a frame and so counts as an input, a change of size
    // during the run, and not as set-up.
    EXPECT_EQ(s->setUpCount(), 4u);  // options, two stored, the first screen
    EXPECT_EQ(s->commands()[2].words[1], "Profile \"name\"");
    // The words are the command, the key, the type and the value, so the value is word 3.
    EXPECT_EQ(s->commands()[2].words[3], "Ana\nMaria");
    // A picture into the shots folder is still fine, and a script without options may write
    // where its author likes.
    EXPECT_TRUE(PlayScript::parse("options --seed 1\nscreenshot shots/city.png\n", e)) << e.message;
    EXPECT_TRUE(PlayScript::parse("screenshot /tmp/city.png\n", e)) << e.message;
}

TEST(PlayScript, BadLinesFailBeforeAnyFrameNamingTheLine) {
    struct Case {
        const char* source;
        int line;
        // Only a part of the message, so the wording around it can change without breaking the
        // case.
        const char* fragment;
    };
    // Several numbers sit just past a limit: 2147483648 is one more than a 32-bit int holds, and
    // 1e39 is beyond a float's largest value of about 3.4e38. NaN needs a check of its own,
    // because every ordering comparison with it is false: a time limit of NaN would never be
    // reached, and a plain range test can let it through.
    const Case cases[] = {
        {"wait\n", 1, "usage: wait"},
        {"echo ok\nfly away\n", 2, "unknown command 'fly'"},
        {"expect //A visible\n", 1, "active|inactive"},
        {"store set K long 3\n", 1, "int|float|string"},
        {"store set K int three\n", 1, "a number"},
        {"teleport //P 1 2\n", 1, "teleport PATH X Y Z"},
        {"clock advance soon\n", 1, "DURATION"},
        {"\n\necho \"open\n", 3, "not closed"},
        {"until //A active later\n", 1, "seconds"},
        {"store\n", 1, "usage: store set KEY int|float|string VALUE or store delete KEY"},
        // Numbers that would run for ever, run no frame, or not fit what they are stored in.
        {"until //A active nan\n", 1, "not a number"},
        {"frames 9e18\n", 1, "out of range"},
        {"frames 2.5\n", 1, "not a whole number"},
        {"wait nan\n", 1, "not a number"},
        {"wait 1e300\n", 1, "out of range"},
        {"wait -1\n", 1, "out of range"},
        {"hold w inf\n", 1, "not finite"},
        {"store set K int 2147483648\n", 1, "from -2147483648 to 2147483647"},
        {"store set K int nan\n", 1, "not a number"},
        {"store set K float 1e39\n", 1, "out of range"},
        {"expect timescale nan\n", 1, "not a number"},
        {"teleport //P 1 inf 2\n", 1, "not finite"},
        {"slider //S nan\n", 1, "not a number"},
        {"clock advance -3h\n", 1, "out of range"},
        {"expect value //Car kmh 40\n", 1, "usage: expect value"},
        {"expect value //Car kmh ~ 40\n", 1, "usage: expect value"},
        {"expect value //Car kmh > 40 2\n", 1, "usage: expect value"},
        {"expect value //Car kmh > nan\n", 1, "not a number"},
        {"expect value //Car kmh ~ 40 -1\n", 1, "a tolerance"},
        {"expect position //P 1 2 3\n", 1, "usage: expect position"},
        {"expect position //P 1 nan 3 1\n", 1, "not a number"},
        {"expect distance //A //B = 3\n", 1, "usage: expect distance"},
        {"expect store K > x\n", 1, "found 'x'"},
        {"expect sound Win loud\n", 1, "playing|stopped"},
        {"expect event pause_btn -1\n", 1, "a count"},
        {"clock set tomorrow\n", 1, "expected a date and time"},
        {"clock set 2026-13-40T08:00:00\n", 1, "expected a date and time"},
        // A recording's lines: set-up first, nothing that names a file, numbers in range.
        {"echo a\nstored K int 1\n", 2, "must come before every other command"},
        {"echo a\noptions --seed 1\n", 2, "must come before every other command"},
        {"options --data-dir /tmp\n", 1, "'--data-dir' is not an option a script may set"},
        {"options --shots-dir x\n", 1, "is not an option a script may set"},
        {"options --seed\n", 1, "--seed needs a value"},
        {"stored K long 3\n", 1, "int|float|string"},
        {"screen 0 450\n", 1, "a width"},
        {"frame nan\n", 1, "not a number"},
        {"frame -0.1\n", 1, "out of range"},
        {"mouse press 1 2\n", 1, "usage: mouse"},
        {"mouse down 1 inf\n", 1, "not finite"},
        {"touch down 0 1 2\n", 1, "a finger"},
        {"pad 1 axis leftz 0.5\n", 1, "expected an axis"},
        {"pad 1 axis leftx 2\n", 1, "an axis value"},
        {"pad 1 button a pressed\n", 1, "usage: pad"},
        {"pad x removed\n", 1, "a pad number"},
        {"application quit\n", 1, "pause|resume"},
        // A recording may come from anyone: it writes pictures into the shots folder only.
        {"options --seed 1\nscreenshot /home/me/.bashrc\n", 2, "screenshots only as NAME.png"},
        {"options --seed 1\nscreenshot ../up.png\n", 2, "inside the shots folder"},
        {"options --seed 1\nscreenshot notes.txt\n", 2, "NAME.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        // A new error for each case, so that a line or message left from the case before cannot
        // make this one pass.
        ScriptError e;
        EXPECT_FALSE(PlayScript::parse(c.source, e));
        EXPECT_EQ(e.line, c.line);
        EXPECT_NE(e.message.find(c.fragment), std::string::npos) << e.message;
    }
}

TEST(PlayScript, OnlyARegularFileIsReadAsAScript) {
    ScriptError e;
    EXPECT_FALSE(PlayScript::load("/nonexistent/dir/x.play", e));
    // A missing file gets a different message from a path that exists but is of the wrong kind.
    EXPECT_NE(e.message.find("cannot read"), std::string::npos);
    // A folder would read as an empty script that passes, a FIFO would block the start.
    const testing_support::TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::filesystem::path dir = folder.path();
    const std::filesystem::path fifo = dir / "fifo.play";
    // Opening a FIFO to read waits until something opens it to write, and nothing does here. So
    // the loader has to look at the kind of file before it opens it, or this test would hang.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A folder, a FIFO and a character device: three kinds of path that exist without being a
    // regular file.
    for (const std::filesystem::path& p : {dir, fifo, std::filesystem::path("/dev/null")}) {
        EXPECT_FALSE(PlayScript::load(p.string(), e)) << p;
        EXPECT_NE(e.message.find("not a regular file"), std::string::npos) << e.message;
    }
}

TEST(PlayScript, LocalDateTimesTakeTheRegionsFormOrIso) {
    const engine::Region region = engine::Region::enUS();
    struct Case {
        const char* text;
        // Midnight is hour 0, a valid result, so a refusal needs a value outside the hours.
        int hour;  // -1: refused
    };
    // The date and the time may be joined by a T or a space but not by another letter. A date
    // alone means midnight, and anything left over after a complete date or time refuses the whole
    // text.
    for (const Case& c : {Case{"2026-12-23T08:00:00", 8}, Case{"2026-12-23 17:30:00", 17},
                          Case{"2026-12-23", 0}, Case{"2026-12-23X08:00:00", -1},
                          Case{"2026-12-23T08:00:00 and then", -1}, Case{"2026-12-23 later", -1},
                          Case{"tomorrow", -1}}) {
        const auto d = app::parseLocalDateTime(c.text, region);
        EXPECT_EQ(d.has_value(), c.hour >= 0) << c.text;
        // The check above goes on after a failure, so the result is tested again before it is
        // used; an unexpected refusal is then reported and not read.
        if (d && c.hour >= 0) {
            EXPECT_EQ(d->day(), 23) << c.text;
            EXPECT_EQ(d->hour(), c.hour) << c.text;
        }
    }
}
