// Fault harnesses: kills during play, broken store files, random play over every scene.
// Each run is seeded and bounded; the same seed and count give the same tries.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/reliability/BrokenStores.h"
#include "tests/reliability/KillRun.h"
#include "tests/reliability/Soak.h"

namespace {

// Picks a harness by the first argument, reads flag and value pairs into its options, runs it and
// prints the tally. The exit status is 0 for at least one try without failures, 1 for failures or
// no tries, and 2, from here, for a command line that was not understood.
int usage() {
    std::fputs(
        "usage: cityroam_reliability kills|broken|soak [--count N] [--seconds S] [--seed N]\n"
        "                            [--game PATH] [--work DIR]\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace reliability;
    if (argc < 2) return usage();
    const std::string_view harness = argv[1];
    HarnessOptions o;
    o.work = "reliability-work";
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        const char* value = argv[i + 1];
        // Stays null for the path flags. After a number it points at the first character not
        // parsed, so "12x" stops at 'x' and is refused below.
        char* end = nullptr;
        if (flag == "--count")
            o.count = std::strtol(value, &end, 10);
        else if (flag == "--seconds")
            o.seconds = std::strtod(value, &end);
        else if (flag == "--seed")
            o.seed = std::strtoull(value, &end, 10);
        else if (flag == "--game")
            o.game = value;
        else if (flag == "--work")
            o.work = value;
        else
            return usage();
        if (end && *end) return usage();
    }
    // Program, harness and complete pairs make an even count; a last flag without its value, as in
    // "soak --count", makes it odd.
    if (argc % 2 != 0) return usage();

    Tally tally;
    // Both harnesses that start the game as a child need its path; soak runs the engine in this
    // process and does not.
    if (harness == "kills" && !o.game.empty())
        tally = runKills(o);
    else if (harness == "broken" && !o.game.empty())
        tally = runBrokenFiles(o);
    else if (harness == "soak")
        tally = runSoak(o);
    else
        return usage();

    // The tally keeps at most 20 notes, so there can be fewer lines here than failures counted
    // below.
    for (const std::string& note : tally.notes) std::printf("FAILED %s\n", note.c_str());
    std::printf("%s: %ld tries, %ld failures", std::string(harness).c_str(), tally.tries,
                tally.failures());
    for (const auto& [kind, count] : tally.kinds) std::printf(", %ld %s", count, kind.c_str());
    std::printf(" (seed %llu)\n", o.seed);
    if (!tally.info.empty())
        std::printf("%s: %s\n", std::string(harness).c_str(), tally.info.c_str());
    // The count defaults to 0, so leaving out --count gives no tries and must not pass for
    // success.
    return tally.failures() == 0 && tally.tries > 0 ? 0 : 1;
}
