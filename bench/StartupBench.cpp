// Headless start-up, as CI and the play scripts see it: the whole process, from exec through
// library loading and the first scene to exit after one frame. `CITYROAM_EXE` in the
// environment runs another build of the game (an older one, side by side with this one).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string exe() {
    const char* chosen = std::getenv("CITYROAM_EXE");
    return chosen && *chosen ? chosen : CITYROAM_EXE;
}

std::vector<char*> argvOf(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

int runOnce(std::vector<std::string> args) {
    std::vector<char*> argv = argvOf(args);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0)
        waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&files);
    return status;
}

void BM_HeadlessStartToFirstFrame(benchmark::State& state, const char* scene) {
    int failures = 0;
    for (auto _ : state)
        failures += runOnce({exe(), "--headless", "--scene", scene, "--frames", "1"}) != 0;
    state.counters["failures"] = failures;
}
BENCHMARK_CAPTURE(BM_HeadlessStartToFirstFrame, Splash, "0")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HeadlessStartToFirstFrame, GamePlay, "GamePlay")
    ->Unit(benchmark::kMillisecond);

// The moment the first frame has run, and the exit. A play script echoes a line after its first
// frame; the game writes to a pseudo-terminal, whose lines arrive as they are written.
struct Timings {
    double firstFrameMs = -1;
    double exitMs = -1;
};

constexpr const char* FirstFrameLine = "first frame done";

Timings runToFirstFrame(const std::string& scene, const std::string& script) {
    Timings t;
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0) return t;
    const char* follower = ptsname(terminal);
    std::vector<std::string> args{exe(), "--headless", "--scene", scene, "--script", script};
    std::vector<char*> argv = argvOf(args);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, follower, O_RDWR | O_NOCTTY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    const bool spawned = follower && posix_spawn(&pid, argv[0], &files, nullptr, argv.data(),
                                                 environ) == 0;
    posix_spawn_file_actions_destroy(&files);
    if (spawned) {
        std::string output;
        char buffer[4096];
        pollfd p{terminal, POLLIN, 0};
        while (output.find(FirstFrameLine) == std::string::npos && poll(&p, 1, 10000) > 0) {
            const ssize_t n = read(terminal, buffer, sizeof buffer);
            if (n <= 0) break;  // the child's side closed
            output.append(buffer, static_cast<std::size_t>(n));
        }
        if (output.find(FirstFrameLine) != std::string::npos)
            t.firstFrameMs =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // Keep reading, so a child writing at its exit never blocks on a full terminal.
        while (poll(&p, 1, 10000) > 0 && read(terminal, buffer, sizeof buffer) > 0) {
        }
        int status = -1;
        waitpid(pid, &status, 0);
        if (status == 0)
            t.exitMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    close(terminal);
    return t;
}

// Iteration time: exec to exit; `first_frame_ms`: exec to the end of the first frame.
void BM_HeadlessFirstFrame(benchmark::State& state, const char* scene) {
    char script[] = "/tmp/cityroam-startup-XXXXXX";
    const int fd = mkstemp(script);
    if (fd < 0) {
        state.SkipWithError("cannot write the play script");
        return;
    }
    const std::string text = std::string("frames 1\necho ") + FirstFrameLine + "\n";
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    double firstFrame = 0;
    int failures = 0;
    for (auto _ : state) {
        const Timings t = written ? runToFirstFrame(scene, script) : Timings{};
        if (t.firstFrameMs < 0 || t.exitMs < 0) {
            ++failures;
            state.SetIterationTime(0);
            continue;
        }
        firstFrame += t.firstFrameMs;
        state.SetIterationTime(t.exitMs / 1000);
    }
    unlink(script);
    const auto runs = static_cast<double>(state.iterations() - failures);
    state.counters["first_frame_ms"] = runs > 0 ? firstFrame / runs : 0;
    state.counters["failures"] = failures;
}
BENCHMARK_CAPTURE(BM_HeadlessFirstFrame, Boot, "0")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HeadlessFirstFrame, GamePlay, "GamePlay")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
