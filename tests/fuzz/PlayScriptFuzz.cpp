// Play scripts and the numbers and dates in them come from the person running the game. Any
// text must either parse into commands of the table or be refused with a line and a reason.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/PlayCommand.h"
#include "app/PlayScript.h"
#include "engine/text/DateTime.h"
#include "engine/text/Region.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    app::ScriptError error;
    if (const auto script = app::PlayScript::parse(text, error)) {
        int line = 0;
        for (const app::ScriptCommand& c : script->commands()) {
            if (!c.command || c.line <= line || c.words.empty()) __builtin_trap();
            line = c.line;
        }
    } else if (error.message.empty()) {
        __builtin_trap();
    }
    // The command line reads numbers, durations and dates with the same helpers.
    (void)app::parseNumber(text);
    (void)app::parseDuration(text);
    (void)app::checkNumber(text, "a number", -1e6, 1e6, true);
    (void)app::parseLocalDateTime(text, engine::Region::enUS());
    return 0;
}
