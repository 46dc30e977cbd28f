/*
 * Runs a child on a pseudo-terminal and keeps its output and the way it ended. The constructor
 * spawns it, waitFor() alternates between asking whether it has ended and emptying the terminal,
 * and kill() forces the end. Both learn of the end through reap(), which records the exit status
 * or signal, and then drain once more for the last lines.
 */
#include "tests/reliability/GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>

extern char** environ;

namespace reliability {

// If any step fails, pid_ stays -1 and reap() treats the process as already ended.
GameProcess::GameProcess(const std::vector<std::string>& argv,
                         const std::vector<std::string>& extraEnv) {
    // O_NOCTTY keeps this from becoming the harness's controlling terminal, and O_CLOEXEC keeps
    // the child from inheriting our end.
    terminal_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal_ < 0 || ::grantpt(terminal_) != 0 || ::unlockpt(terminal_) != 0) return;
    const char* follower = ::ptsname(terminal_);
    if (!follower) return;

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        // Names are compared up to and including '=', so an extra "HOME=/x" replaces "HOME=/root"
        // but leaves "HOMEDIR=/y" alone.
        const std::string entry = *e;
        bool overridden = false;
        for (const std::string& extra : extraEnv)
            overridden |= entry.compare(0, extra.find('=') + 1, extra, 0, extra.find('=') + 1) == 0;
        if (!overridden) env.push_back(entry);
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());

    // These arrays only point into argv and env, which must outlive the spawn, and each needs a
    // closing null.
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, follower, O_RDWR | O_NOCTTY, 0);
    // Actions run in the order added, so stdout must be open before stderr is made a copy of it.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    if (::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) == 0) pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
}

GameProcess::~GameProcess() {
    if (pid_ > 0 && !ended_) kill();
    if (terminal_ >= 0) ::close(terminal_);
}

// Waits up to timeoutMs for the first output, then takes whatever else is ready without waiting.
void GameProcess::drain(int timeoutMs) {
    if (terminal_ < 0) return;
    char buffer[8192];
    pollfd p{terminal_, POLLIN, 0};
    while (::poll(&p, 1, timeoutMs) > 0) {
        const ssize_t n = ::read(terminal_, buffer, sizeof buffer);
        if (n <= 0) return;  // EIO once the child's side is closed and empty
        for (ssize_t i = 0; i < n; ++i)
            if (buffer[i] != '\r') output_ += buffer[i];
        timeoutMs = 0;
    }
}

// Returns true once the child has ended. The status can be collected only once, so ended_ answers
// later calls; without block, a running child gives false.
bool GameProcess::reap(bool block) {
    if (ended_) return true;
    if (pid_ <= 0) return ended_ = true;
    int status = 0;
    pid_t r;
    do {
        r = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r != pid_) return false;
    ended_ = true;
    if (WIFEXITED(status)) exitCode_ = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) signal_ = WTERMSIG(status);
    return true;
}

// Draining between checks also keeps a talkative child from blocking on a full terminal buffer.
bool GameProcess::waitFor(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!reap(false)) {
        if (std::chrono::steady_clock::now() >= end) return false;
        drain(10);
    }
    drain(0);
    return true;
}

bool GameProcess::sanitizerReported() const {
    return output_.find("Sanitizer") != std::string::npos ||
           output_.find("runtime error:") != std::string::npos;
}

void GameProcess::kill() {
    // Once reaped, the process number may belong to another process, so it must not be signalled
    // again.
    if (pid_ > 0 && !ended_) {
        ::kill(pid_, SIGKILL);
        reap(true);
    }
    drain(0);
}

}  // namespace reliability
