// Headless start-up to the first frame, as CI and the play scripts see it: the whole process,
// from exec through library loading and the first scene to exit after one frame.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

int runOnce(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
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
        failures += runOnce({CITYROAM_EXE, "--headless", "--scene", scene, "--frames", "1"}) != 0;
    state.counters["failures"] = failures;
}
BENCHMARK_CAPTURE(BM_HeadlessStartToFirstFrame, Splash, "0")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HeadlessStartToFirstFrame, GamePlay, "GamePlay")
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
