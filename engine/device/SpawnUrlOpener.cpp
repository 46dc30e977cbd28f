/*
 * Launches the browser with posix_spawnp and keeps the child's process id until waitpid says it is
 * done. Opening, polling, counting and destruction all go through one non-blocking sweep of that
 * id list.
 */
#include "engine/device/SpawnUrlOpener.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

extern char** environ;

namespace engine {

SpawnUrlOpener::SpawnUrlOpener(std::string program) : program_(std::move(program)) {}

SpawnUrlOpener::~SpawnUrlOpener() {
    reapFinished();
}

bool SpawnUrlOpener::open(std::string_view url) {
    reapFinished();
    // argv needs writable, null-terminated strings, which a string_view does not promise, so both
    // arguments are copied.
    std::string program = program_;
    std::string argument(url);
    char* argv[] = {program.data(), argument.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // The browser gets no terminal input and none of the game's open files.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
    // A child inherits the caller's signal mask; an empty one keeps signals blocked in the game
    // from staying blocked in the browser.
    sigset_t noSignals;
    sigemptyset(&noSignals);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);

    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, and on failure there is no child to record.
    if (error != 0) return false;
    children_.push_back(static_cast<int>(pid));
    return true;
}

void SpawnUrlOpener::poll() {
    if (!children_.empty()) reapFinished();
}

size_t SpawnUrlOpener::runningChildren() {
    reapFinished();
    return children_.size();
}

void SpawnUrlOpener::reapFinished() {
    std::erase_if(children_, [](int pid) {
        int status = 0;
        // With WNOHANG, 0 means still running; the pid or -1 drops the entry.
        const pid_t r = waitpid(static_cast<pid_t>(pid), &status, WNOHANG);
        return r != 0;  // finished, or no longer ours to wait for
    });
}

}  // namespace engine
