/*
 * Chooses the folder for saved data: the XDG folder first, then the home folder, then the working
 * folder. defaultDataDir feeds in the environment, looks up the home folder in the password
 * database if HOME is unusable, and creates the result.
 */
#include "engine/store/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace engine {

namespace {

constexpr std::string_view AppFolder = "cityroam";

bool usable(const char* dir) {
    return dir && *dir && std::filesystem::path(dir).is_absolute();
}

std::string homeFromPasswd() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no limit to report, hence the fixed size.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry yields 0 with found left null, so both are tested.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return {};
    return found->pw_dir;
}

}  // namespace

std::filesystem::path dataDirFor(const char* xdgDataHome, const char* home) {
    // Relative values are invalid by the XDG rules and would move with the working folder.
    if (usable(xdgDataHome)) return std::filesystem::path(xdgDataHome) / AppFolder;
    if (usable(home)) return std::filesystem::path(home) / ".local" / "share" / AppFolder;
    return std::filesystem::path(AppFolder);
}

std::filesystem::path defaultDataDir() {
    const char* home = std::getenv("HOME");
    std::string passwdHome;
    if (!usable(home)) {
        passwdHome = homeFromPasswd();
        // passwdHome is declared outside this block because home points into it until dataDirFor
        // returns.
        home = passwdHome.c_str();
    }
    std::filesystem::path dir = dataDirFor(std::getenv("XDG_DATA_HOME"), home);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

}  // namespace engine
