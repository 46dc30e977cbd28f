/*
 * Holds the table of play-script commands and the functions that search and print it. The parser
 * splits a line into words, finds the row whose verb matches the most leading words and calls that
 * row's check; the runner later calls its run with the same words. A check works without touching
 * the game, so a script is refused before anything has run, and run can rely on the word counts
 * and ranges its check has proved. The checks share one result: no value for accepted words, an
 * empty string for a wrong shape and a text for a wrong value.
 */
#include <array>
#include <cfloat>
#include <string>

#include "app/Comparison.h"
#include "app/ExpectCommands.h"
#include "app/InputCommands.h"
#include "app/PlayCommand.h"
#include "app/PlayScript.h"
#include "app/ReplayCommands.h"
#include "app/WorldCommands.h"
#include "app/input/PadReader.h"
#include "engine/text/DateTime.h"
#include "engine/text/Region.h"

namespace app {

namespace {

using Check = std::optional<std::string>;

// Limits that keep every run finite: an hour of frames is more than any acceptance script
// needs, and the clock can still be moved by years without running a frame.
constexpr double MaxSeconds = 3600;
constexpr double MaxFrames = 216000;  // an hour at 60 fps
// 3660 days of 86400 seconds, 316224000 in all, so `clock advance 3660d` is just accepted and
// `3661d` is refused.
constexpr double MaxClockAdvance = 10 * 366 * 86400.0;
constexpr double MaxCoordinate = 1e6;  // metres; far past the city, well inside a float
constexpr double MaxTimeScale = 100;
constexpr double MaxScreenSide = 16384;
constexpr double MaxPointers = 1000;

// The shape is wrong: the parser shows the usage.
Check badShape() { return std::string(); }
// A present but empty string is a refusal, while no value means accepted, so the two must not be
// swapped: shapeIf(true) gives no value, shapeIf(false) gives the empty string.
Check shapeIf(bool ok) { return ok ? Check() : badShape(); }

// A line too short to have word i gives false instead of a read past its end.
bool oneOf(const Words& w, std::size_t i, std::string_view a, std::string_view b) {
    return i < w.size() && (w[i] == a || w[i] == b);
}

// Reads w[i] without a bounds check, so the caller must have settled the word count. The unit is
// applied before the limit: `60m` is 3600 and passes, `61m` is 3660 and is refused.
Check seconds(const Words& w, std::size_t i) {
    return checkDuration(w[i], "a number of seconds", 0, MaxSeconds);
}

// Tests the words from `from` to the end of the line, so the caller fixes the word count first and
// leaves out words with another range. The first bad word decides the message.
Check coordinates(const Words& w, std::size_t from) {
    for (std::size_t i = from; i < w.size(); ++i)
        if (auto e = checkNumber(w[i], "a coordinate", -MaxCoordinate, MaxCoordinate)) return e;
    return std::nullopt;
}

// What each stored type can hold.
Check storedNumber(const std::string& type, const std::string& text) {
    // Both ends of the int range are exact as doubles, so nothing is lost at the limits:
    // 2147483647 passes, 2147483648 does not, and 1.5 fails as not whole.
    if (type == "int")
        return checkNumber(text, "a number of the int type", -2147483648.0, 2147483647.0, true);
    // A number such as 1e39 parses as a double but does not fit a float, so it is refused here.
    if (type == "float") return checkNumber(text, "a number of the float type", -FLT_MAX, FLT_MAX);
    // Reached for `string`, where any text will do; storedValue() has already refused other type
    // names.
    return std::nullopt;
}

// The device's region is known only when the line runs; before the first frame a date must at
// least be one that some region (or the ISO form) reads.
Check dateTime(const Words& w) {
    if (w.size() < 3) return badShape();
    std::string text;
    // A date written without quotes arrives as several words. They are joined with one space each,
    // so `clock set 12/23/2026 8:00 AM` gives the text "12/23/2026 8:00 AM".
    for (std::size_t i = 2; i < w.size(); ++i) text += (i > 2 ? " " : "") + w[i];
    // One region that reads the text is enough. Each name has to be one that byName() finds, as
    // its result is dereferenced at once. Passing here does not settle that the region in force at
    // run time reads the same text.
    for (const char* name : {"en-US", "en-GB", "de-DE", "fr-FR", "ja-JP"})
        if (parseLocalDateTime(text, *engine::Region::byName(name))) return std::nullopt;
    return "expected a date and time (2026-12-23T08:00:00 or a regional form), found '" + text +
           "'";
}

// `at` is the index of KEY, which the type and the value follow: `store set` passes 2 and needs 5
// words, `stored` passes 1 and needs 4. The size is compared first, so the type word is read only
// when it exists.
Check storedValue(const Words& w, std::size_t at) {
    if (w.size() != at + 3 || (w[at + 1] != "int" && w[at + 1] != "float" && w[at + 1] != "string"))
        return badShape();
    return storedNumber(w[at + 1], w[at + 2]);
}

// The options a recording's run needs, as the command line spells them; nothing that names a
// file or a folder, since a recording may come from anyone.
Check runOptions(const Words& w) {
    struct Option {
        std::string_view name;
        bool takesValue;
    };
    // The list is closed: an option outside it stops the parse. A new entry must also go into the
    // message below, which spells the names out again.
    static constexpr Option Allowed[] = {
        {"--seed", true},     {"--scene", true},  {"--locale", true}, {"--tz", true},
        {"--memory-mb", true}, {"--platform", true}, {"--now", true}, {"--width", true},
        {"--height", true},   {"--fps", true},    {"--debug", false}, {"--grant-rewards", false},
    };
    // Word 0 is the verb. In `options --seed 7 --debug` i is 1 at --seed, the value test moves it
    // to 2 and the loop to 3, where --debug is looked up. The words taken as values are not
    // checked here.
    for (std::size_t i = 1; i < w.size(); ++i) {
        const Option* found = nullptr;
        for (const Option& o : Allowed)
            if (o.name == w[i]) found = &o;
        if (!found)
            return "'" + w[i] + "' is not an option a script may set (" +
                   "--seed --scene --locale --tz --memory-mb --platform --now --width --height "
                   "--fps --debug --grant-rewards)";
        // The increment runs only for an option that takes a value, because && stops at a flag. It
        // steps over the value, which would otherwise be looked up as an option itself.
        if (found->takesValue && ++i >= w.size()) return std::string(found->name) + " needs a value";
    }
    return std::nullopt;
}

// Settles word 1 alone; mouse and touch lines differ in length and test their own word counts
// afterwards.
Check pointerAction(const Words& w) {
    return w.size() > 1 && (w[1] == "down" || w[1] == "up" || w[1] == "move") ? Check()
                                                                              : badShape();
}

// Three forms share this verb and differ in length, so word 2 picks the form before the exact
// count is judged: 3 words for removed, 5 for button and axis.
Check padEvent(const Words& w) {
    if (w.size() < 3) return badShape();
    if (auto e = checkNumber(w[1], "a pad number", -2147483648.0, 2147483647.0, true)) return e;
    if (w[2] == "removed") return shapeIf(w.size() == 3);
    // Word 3, the button's name, is not checked here, unlike the axis name below.
    if (w[2] == "button") return shapeIf(w.size() == 5 && oneOf(w, 4, "down", "up"));
    // Past this line the form is axis with exactly 5 words, so w[3] and w[4] exist.
    if (w[2] != "axis" || w.size() != 5) return badShape();
    if (!PadReader::isAxis(w[3]))
        return "expected an axis (leftx, lefty, rightx, righty, lefttrigger, righttrigger), found '" +
               w[3] + "'";
    return checkNumber(w[4], "an axis value", -1, 1);
}

// A new row reaches the parser, the usages and the printed table by itself. Row order does not
// decide which command is found, since the longest verb wins, but it is the order of the printed
// rows and of joined usages. A check must test the word count before it indexes past its own verb,
// as nothing else has done so. The verbs `options` and `screenshot` are also compared by name in
// PlayScript::recordingWrites(), so a rename has to be made there too.
const std::array Table{
    PlayCommand{"wait", "wait SECONDS", "runs frames for that long (`90s`, `2m` or seconds)",
                [](const Words& w) { return w.size() != 2 ? badShape() : seconds(w, 1); },
                commands::wait},
    PlayCommand{"frames", "frames N", "runs that many frames",
                [](const Words& w) {
                    // The conditional reads w[1] only once the count is right. `frames 0` is
                    // accepted, and 216000 is the highest number that is.
                    return w.size() != 2 ? badShape()
                                         : checkNumber(w[1], "a number of frames", 0, MaxFrames,
                                                       true);
                },
                commands::frames},
    PlayCommand{"until", "until PATH active|inactive [SECONDS]",
                "runs frames until the object is (in)active; fails after SECONDS (10 by default)",
                [](const Words& w) {
                    // SECONDS may be left out, so 3 and 4 words are both right. With 3 there is no
                    // limit to check and the line is accepted as it stands.
                    if (w.size() < 3 || w.size() > 4 || !oneOf(w, 2, "active", "inactive"))
                        return badShape();
                    return w.size() == 4 ? seconds(w, 3) : Check();
                },
                commands::until},
    PlayCommand{"press", "press PATH", "clicks a button; it must be active and interactable",
                [](const Words& w) { return shapeIf(w.size() == 2); }, commands::press},
    PlayCommand{"pointer", "pointer down|up PATH",
                "presses or releases a hold button (pedals)",
                [](const Words& w) { return shapeIf(w.size() == 3 && oneOf(w, 1, "down", "up")); },
                commands::pointer},
    PlayCommand{"key", "key down|up NAME",
                "presses or releases a key, as the window's keyboard does (through the key map "
                "and the player's bindings)",
                [](const Words& w) { return shapeIf(w.size() == 3 && oneOf(w, 1, "down", "up")); },
                commands::key},
    PlayCommand{"hold", "hold NAME SECONDS", "holds a key down for that long",
                [](const Words& w) { return w.size() != 3 ? badShape() : seconds(w, 2); },
                commands::hold},
    PlayCommand{"slider", "slider PATH VALUE", "sets a slider",
                [](const Words& w) {
                    // The coordinate limit serves here as a wide bound only; the slider's own
                    // range is not looked at.
                    return w.size() != 3 ? badShape()
                                         : checkNumber(w[2], "a slider value", -MaxCoordinate,
                                                       MaxCoordinate);
                },
                commands::slider},
    PlayCommand{"type", "type PATH TEXT", "types into an input field and ends the edit",
                [](const Words& w) { return shapeIf(w.size() == 3); }, commands::type},
    PlayCommand{"expect", "expect PATH active|inactive", "the object is (in)active",
                [](const Words& w) {
                    // This row also receives the `expect` lines whose next word completes no
                    // longer verb. A misspelt `expect txt //Label "Hi"` has 4 words, so it fails
                    // here and the usage shown is this row's.
                    return shapeIf(w.size() == 3 && oneOf(w, 2, "active", "inactive"));
                },
                commands::expectActive},
    PlayCommand{"expect text", "expect text PATH \"TEXT\"",
                "a label's plain text (rich-text tags removed)",
                [](const Words& w) { return shapeIf(w.size() == 4); }, commands::expectText},
    PlayCommand{"expect contains", "expect contains PATH \"TEXT\"",
                "a label's plain text holds TEXT",
                [](const Words& w) { return shapeIf(w.size() == 4); }, commands::expectText},
    PlayCommand{"expect interactable", "expect interactable PATH yes|no",
                "a button, slider or input field takes presses",
                [](const Words& w) { return shapeIf(w.size() == 4 && oneOf(w, 3, "yes", "no")); },
                commands::expectInteractable},
    PlayCommand{"expect store", "expect store KEY VALUE|absent|OP NUMBER [TOLERANCE]",
                "the stored value, read as the key's type; or a stored number compared as by "
                "`expect value`: `expect store Coins_ >= 100`",
                [](const Words& w) { return w.size() == 4 ? Check() : Comparison::check(w, 3); },
                commands::expectStore},
    PlayCommand{"expect scene", "expect scene NAME|INDEX", "the active scene",
                [](const Words& w) { return shapeIf(w.size() == 3); }, commands::expectScene},
    PlayCommand{"expect timescale", "expect timescale VALUE", "the global time scale",
                [](const Words& w) {
                    return w.size() != 3 ? badShape()
                                         : checkNumber(w[2], "a time scale", 0, MaxTimeScale);
                },
                commands::expectTimescale},
    PlayCommand{"expect log", "expect log \"TEXT\"",
                "a line of the debug log, or an `ad`/`event` line of the output, contains TEXT",
                [](const Words& w) { return shapeIf(w.size() == 3); }, commands::expectLog},
    PlayCommand{"expect value", "expect value PATH NAME OP NUMBER [TOLERANCE]",
                "a value the object publishes (see below); OP is `==`, `<`, `<=`, `>`, `>=` or "
                "`~` (within TOLERANCE): "
                "`expect value //Car(Clone) kmh > 40`",
                [](const Words& w) { return w.size() < 5 ? badShape() : Comparison::check(w, 4); },
                commands::expectValue},
    PlayCommand{"expect position", "expect position PATH X Y Z TOLERANCE",
                "the object is within TOLERANCE metres of the point: "
                "`expect position //Player 0 0 5 0.5`",
                [](const Words& w) {
                    // Seven words: two for the verb, then PATH, X, Y, Z and TOLERANCE.
                    if (w.size() != 7) return badShape();
                    // coordinates() runs to the end of what it is given, so it gets a copy of the
                    // first six words. In `expect position //Player 0 0 5 0.5` it tests 0, 0 and
                    // 5, and 0.5 is left for the next line, where a negative tolerance is refused.
                    if (auto e = coordinates(Words(w.begin(), w.begin() + 6), 3)) return e;
                    return checkNumber(w[6], "a tolerance", 0, MaxCoordinate);
                },
                commands::expectPosition},
    PlayCommand{"expect distance", "expect distance PATH PATH OP METRES [TOLERANCE]",
                "compares the distance between two objects: `expect distance //Dog //Player < 4`",
                [](const Words& w) { return w.size() < 5 ? badShape() : Comparison::check(w, 4); },
                commands::expectDistance},
    PlayCommand{"expect sound", "expect sound NAME playing|stopped",
                "a clip of that name sounds somewhere: `expect sound Button_Click playing`",
                [](const Words& w) {
                    // The verb takes words 0 and 1 and NAME takes word 2, so the state is word 3.
                    return shapeIf(w.size() == 4 && oneOf(w, 3, "playing", "stopped"));
                },
                commands::expectSound},
    PlayCommand{"expect music", "expect music NAME|none",
                "the sound manager's music: `expect music GameplayMusic`",
                [](const Words& w) { return shapeIf(w.size() == 3); }, commands::expectMusic},
    PlayCommand{"expect event", "expect event NAME [COUNT]",
                "the analytics event was sent (COUNT times): `expect event pause_btn 1`",
                [](const Words& w) {
                    // COUNT may be left out. When given it must be whole, 0 is a valid count, and
                    // the top of 1e9 fits a 32-bit int.
                    if (w.size() != 3 && w.size() != 4) return badShape();
                    return w.size() == 4 ? checkNumber(w[3], "a count", 0, 1e9, true) : Check();
                },
                commands::expectEvent},
    PlayCommand{"store set", "store set KEY int|float|string VALUE",
                "writes a stored value; numbers must fit the type",
                [](const Words& w) { return storedValue(w, 2); }, commands::storeSet},
    PlayCommand{"store delete", "store delete KEY", "removes a stored value",
                [](const Words& w) { return shapeIf(w.size() == 3); }, commands::storeDelete},
    PlayCommand{"clock set", "clock set DATE-TIME",
                "sets the device clock (regional form or 2026-12-23T08:00:00)",
                dateTime, commands::clockSet},
    PlayCommand{"clock advance", "clock advance DURATION",
                "moves the device clock on (`90s`, `3h`, `2d`)",
                [](const Words& w) {
                    // The duration is word 2, after the two-word verb; `3h` is compared as 10800
                    // seconds. A negative one is refused, so this command does not move the clock
                    // back.
                    return w.size() != 3 ? badShape()
                                         : checkDuration(w[2], "a duration", 0, MaxClockAdvance);
                },
                commands::clockAdvance},
    PlayCommand{"teleport", "teleport PATH X Y Z [YAW]", "moves an object; its body arrives at rest",
                [](const Words& w) {
                    // Five words end at Z, and a sixth is YAW, which goes through the same limits
                    // as the coordinates.
                    return w.size() != 5 && w.size() != 6 ? badShape() : coordinates(w, 2);
                },
                commands::teleport},
    PlayCommand{"dump", "dump [PATH]",
                "prints the active hierarchy with names and label texts",
                [](const Words& w) { return shapeIf(w.size() <= 2); }, commands::dump},
    PlayCommand{"echo", "echo TEXT", "prints the text",
                [](const Words&) { return Check(); }, commands::echo},
    PlayCommand{"screenshot", "screenshot FILE", "renders the frame offscreen to a PNG",
                [](const Words& w) { return shapeIf(w.size() == 2); }, commands::screenshot},
    // What `--record` writes; a script may use them as well.
    PlayCommand{"options", "options --seed N --scene S ...",
                "the run's options as on the command line (seed, scene, locale, time zone, "
                "memory, platform, clock, screen, fps, debug, rewards), read before the game "
                "starts; the command line's own win",
                runOptions, commands::options, CommandTime::SetUp},
    PlayCommand{"stored", "stored KEY int|float|string VALUE",
                "a value the store holds before the first scene is built",
                [](const Words& w) { return storedValue(w, 1); }, commands::stored,
                CommandTime::SetUp},
    PlayCommand{"screen", "screen WIDTH HEIGHT",
                "the screen's size in pixels (before the first scene when it leads the script)",
                [](const Words& w) {
                    // Each side is a whole number of pixels from 1 to 16384, so a zero or
                    // fractional size is refused. The same rule holds in the lead and later in the
                    // script.
                    if (w.size() != 3) return badShape();
                    if (auto e = checkNumber(w[1], "a width", 1, MaxScreenSide, true)) return e;
                    return checkNumber(w[2], "a height", 1, MaxScreenSide, true);
                },
                commands::screen, CommandTime::Either},
    PlayCommand{"frame", "frame SECONDS", "runs one frame that lasted that long (`0.016667`)",
                [](const Words& w) { return w.size() != 2 ? badShape() : seconds(w, 1); },
                commands::frame},
    PlayCommand{"mouse", "mouse down|up|move X Y",
                "the mouse's left button or its move at a point of the screen, in pixels from "
                "the top left",
                [](const Words& w) {
                    // The action is judged before the count, and both give the bare usage. Only
                    // then are X and Y, words 2 and 3, read as numbers.
                    if (auto e = pointerAction(w)) return e;
                    return w.size() != 4 ? badShape() : coordinates(w, 2);
                },
                commands::mouse},
    PlayCommand{"touch", "touch down|up|move FINGER X Y",
                "a finger (1 and up; several at once) on the screen, in pixels from the top left",
                [](const Words& w) {
                    // FINGER sits between the action and the point, so it is checked alone and the
                    // coordinates start at word 3: `touch down 1 200 300` tests 1 as a finger,
                    // then 200 and 300.
                    if (auto e = pointerAction(w)) return e;
                    if (w.size() != 5) return badShape();
                    if (auto e = checkNumber(w[2], "a finger", 1, MaxPointers, true)) return e;
                    return coordinates(w, 3);
                },
                commands::touch},
    PlayCommand{"pad", "pad PAD button NAME down|up, pad PAD axis NAME VALUE or pad PAD removed",
                "a gamepad's button (SDL's names: `a`, `start`, `dpup`), axis (`leftx`, "
                "`righttrigger`; -1..1) or unplugging, as the window's pads do",
                padEvent, commands::pad},
    PlayCommand{"text", "text \"TEXT\"", "types into the field being edited, if one is",
                [](const Words& w) { return shapeIf(w.size() == 2); }, commands::text},
    PlayCommand{"release all", "release all",
                "every key, button and pointer lets go, as when the window loses the focus",
                [](const Words& w) { return shapeIf(w.size() == 2); }, commands::releaseAll},
    PlayCommand{"application", "application pause|resume",
                "the window lost or got back the focus (the store saves, the city pauses)",
                [](const Words& w) {
                    return shapeIf(w.size() == 2 && oneOf(w, 1, "pause", "resume"));
                },
                commands::application},
};

// How many words of `verb` the line starts with; 0 when it does not start with all of them.
std::size_t matchedWords(std::string_view verb, const Words& w) {
    // Walks the verb word by word beside the line. For the verb "expect text" and the line `expect
    // text //Label Hi`, n becomes 1 and then 2.
    std::size_t n = 0;
    while (!verb.empty()) {
        const std::size_t space = verb.find(' ');
        // Without a space find() gives npos, and substr() then takes all that is left, the verb's
        // last word.
        const std::string_view head = verb.substr(0, space);
        // A partly matched verb counts as nothing. `expect scene Menu` scores 0 against "expect
        // text"; a score of 1 would tie with plain `expect` and leave the choice to the row order.
        if (n >= w.size() || w[n] != head) return 0;
        ++n;
        verb = space == std::string_view::npos ? std::string_view() : verb.substr(space + 1);
    }
    return n;
}

// Markdown needs the bars of a usage escaped inside a table cell.
std::string cell(std::string_view text) {
    std::string out;
    for (char c : text) {
        // `pointer down|up PATH` comes out as `pointer down\|up PATH`; a bare bar would end the
        // cell.
        if (c == '|') out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

// The table lives as long as the program, so the span and pointers into it may be kept.
std::span<const PlayCommand> playCommands() { return Table; }

// Parsed commands keep the returned pointer. It stays valid because it points into the static
// table, not into the words.
const PlayCommand* findPlayCommand(const Words& words) {
    const PlayCommand* best = nullptr;
    std::size_t bestWords = 0;
    for (const PlayCommand& c : Table) {
        const std::size_t n = matchedWords(c.verb, words);
        // Starting from 0 and asking for strictly more means a row that does not match is never
        // taken, which leaves null for an unknown line. For `expect text //Label Hi` the row
        // `expect` scores 1 and `expect text` replaces it with 2.
        if (n > bestWords) {
            best = &c;
            bestWords = n;
        }
    }
    return best;
}

std::string playCommandUsages(std::string_view firstWord) {
    std::string out;
    for (const PlayCommand& c : Table) {
        // Whole first words are compared, so `store` collects the usages of `store set` and `store
        // delete` but not that of `stored`.
        if (c.verb.substr(0, c.verb.find(' ')) != firstWord) continue;
        out += (out.empty() ? "" : " or ") + std::string(c.usage);
    }
    return out;
}

// Usage and help both go through cell(), as a bar in either would split the row.
std::string playCommandTable() {
    std::string out = "| command | what it does |\n|---|---|\n";
    for (const PlayCommand& c : Table)
        out += "| `" + cell(c.usage) + "` | " + cell(c.help) + " |\n";
    return out;
}

}  // namespace app
