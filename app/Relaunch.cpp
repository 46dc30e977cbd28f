/*
 * Tells whether a run needs the window's libraries, from its options or by loading its play script
 * and looking for a `screenshot` command, and can replace the running process with a neighbouring
 * program.
 */
#include "app/Relaunch.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "app/HeadlessOptions.h"
#include "app/PlayCommand.h"
#include "app/PlayScript.h"

namespace app {

bool needsWindowLibraries(const Options& o) {
    if (!o.headless) return true;
    if (o.script.empty()) return false;
    ScriptError e;
    const std::optional<PlayScript> script = PlayScript::load(o.script, e);
    // A script that does not load is reported by the run itself.
    if (!script) return false;
    for (const ScriptCommand& c : script->commands())
        if (c.command && c.command->verb == "screenshot") return true;
    return false;
}

void relaunchBeside(const char* name, char** argv, std::string& error) {
    std::error_code ec;
    // The link names the running binary itself, whatever argv[0] or the working directory says.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        error = "cannot find this program's folder: " + ec.message();
        return;
    }
    const std::string program = (self.parent_path() / name).string();
    argv[0] = const_cast<char*>(program.c_str());
    // The result needs no test: a successful execv does not come back.
    execv(program.c_str(), argv);
    error = "cannot start " + program + ": " + std::strerror(errno);
}

}  // namespace app
