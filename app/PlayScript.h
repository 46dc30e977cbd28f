#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class DateTime;
struct Region;
}  // namespace engine

namespace app {

struct PlayCommand;

// One line of a play script, split into words ("quoted text" is one word).
struct ScriptCommand {
    int line = 0;
    std::string text;  // the line as written, for messages
    std::vector<std::string> words;
    const PlayCommand* command = nullptr;  // from the command table; set for every parsed line
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// Reads a play script: one command a line, '#' starts a comment. Every command is checked for
// its shape and the range of its numbers here, so a bad script fails before the first frame.
class PlayScript {
public:
    static std::optional<PlayScript> parse(std::string_view source, ScriptError& error);
    // Only a regular file is read: a folder or a device would give an empty or endless script.
    static std::optional<PlayScript> load(const std::string& file, ScriptError& error);

    const std::vector<ScriptCommand>& commands() const { return commands_; }
    // How many leading commands set the run up (see CommandTime).
    std::size_t setUpCount() const { return setUpCount_; }

private:
    // Why a script with `options` (a recording, which may come from anyone) would write where
    // it should not; none when it would not.
    std::optional<ScriptError> recordingWrites() const;

    std::vector<ScriptCommand> commands_;
    std::size_t setUpCount_ = 0;
};

// Splits a line into words; false when a quote is not closed.
bool splitWords(std::string_view line, std::vector<std::string>& out);
// "90s", "3h", "2d", "15m", or plain seconds.
std::optional<double> parseDuration(std::string_view text);
std::optional<double> parseNumber(std::string_view text);
// Why `text` is not a number from `lo` to `hi` (whole, when asked): not a number at all, not
// finite, out of range. None when it is one. `what` names it: "a number of frames".
std::optional<std::string> checkNumber(std::string_view text, std::string_view what, double lo,
                                       double hi, bool whole = false);
// The same for a duration ("90s", "3h") in seconds.
std::optional<std::string> checkDuration(std::string_view text, std::string_view what, double lo,
                                         double hi);
// A local date and time in the region's own form, or as 2026-12-23T08:00:00 (or with a space
// instead of the T, or the date alone) for scripts that should not depend on a region. Nothing
// may follow the time.
std::optional<engine::DateTime> parseLocalDateTime(const std::string& text,
                                                   const engine::Region& region);

}  // namespace app
