#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class PlayRunner;

using Words = std::vector<std::string>;

// What a failed command expected and what it found, for the failure message.
struct Mismatch {
    std::string expected;
    std::string found;
};

// When a command may run. Set-up commands describe how the run starts (a recording's options
// and store) and run before the first scene is built, so they lead the script.
enum class CommandTime {
    Playing,  // after the first scene is built
    SetUp,    // only in the lead, before the first scene
    Either,   // in the lead before the first scene, or later as any other
};

// One command of the play-script language. The parser, the runner and --help-script all read
// the one table of them (playCommands()), so a command is added in one place.
struct PlayCommand {
    std::string_view verb;   // the leading words that select it: "wait", "expect text"
    std::string_view usage;  // "wait SECONDS"
    std::string_view help;   // one line of the README's table
    // Why the words do not make this command, none when they do. An empty reason means the
    // shape is wrong and the parser shows the usage.
    std::optional<std::string> (*check)(const Words& words);
    // Runs a checked command; false, with `why` filled in, when it fails.
    bool (*run)(PlayRunner& runner, const Words& words, Mismatch& why);
    CommandTime time = CommandTime::Playing;
};

std::span<const PlayCommand> playCommands();
// The command the words select (the longest matching verb), none for an unknown one.
const PlayCommand* findPlayCommand(const Words& words);
// The usages of every command whose verb starts with that word ("store set ... or store
// delete KEY"); empty when none does.
std::string playCommandUsages(std::string_view firstWord);
// Every command as a row of a Markdown table, as the README and --help-script show them.
std::string playCommandTable();

}  // namespace app
