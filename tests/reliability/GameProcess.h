#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace reliability {

// The game run as a child process whose output goes to a terminal of our own, so that its
// lines arrive as they are written (a pipe or a file would hold them back in a buffer that a
// kill throws away).
class GameProcess {
public:
    // Starts argv[0] with the given arguments; extraEnv ("NAME=value") overrides the
    // inherited environment. started() tells whether it ran.
    explicit GameProcess(const std::vector<std::string>& argv,
                         const std::vector<std::string>& extraEnv = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // Collects output until the process ends or the seconds pass; true when it ended.
    bool waitFor(double seconds);
    // SIGKILL, then reaps it and collects what it wrote before it died.
    void kill();

    bool ended() const { return ended_; }
    // Valid once ended: the exit status, or the signal that ended it (0 when it exited).
    int exitCode() const { return exitCode_; }
    int signal() const { return signal_; }
    // Everything written to stdout and stderr so far, carriage returns removed.
    const std::string& output() const { return output_; }
    // AddressSanitizer and UndefinedBehaviorSanitizer say so in the output.
    bool sanitizerReported() const;

private:
    void drain(int timeoutMs);
    bool reap(bool block);

    pid_t pid_ = -1;
    int terminal_ = -1;
    bool ended_ = false;
    int exitCode_ = 0;
    int signal_ = 0;
    std::string output_;
};

}  // namespace reliability
