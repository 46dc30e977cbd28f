/*
 * Runs the game once per try on a data folder holding a broken store, then judges the outcome from
 * outside. The game itself first makes a sound store, which the maker damages anew for each try.
 * The state of the store and its companions is recorded before the game starts, because the later
 * checks compare against it. A hang or crash ends the try, and old rows are compared only when the
 * original stayed in place and could be read.
 */
#include "tests/reliability/BrokenStores.h"

#include <sys/stat.h>

#include <sstream>

#include "tests/reliability/BrokenStoreMaker.h"
#include "tests/reliability/GameProcess.h"
#include "tests/reliability/StoreFile.h"

namespace reliability {

namespace fs = std::filesystem;

namespace {

constexpr double HangSeconds = 60;
// The empty suffix must stay first: index 0 stands for the store itself in the checks below, and
// movedAs() treats it apart.
const char* const Parts[] = {"", "-wal", "-shm", "-journal"};

// What stands at a path, without opening it (a FIFO would block a read).
std::string kindOf(const fs::path& p) {
    // lstat() does not follow links, so a link is reported as such even when it points to a
    // regular file. An empty result means that nothing could be found at the path.
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return {};
    if (S_ISLNK(st.st_mode)) return "link";
    if (S_ISREG(st.st_mode)) return "file";
    if (S_ISDIR(st.st_mode)) return "directory";
    if (S_ISFIFO(st.st_mode)) return "fifo";
    return "other";
}

// One entry of Parts as it stood before the game ran; an empty kind means it was absent.
struct Part {
    std::string kind;
    std::string bytes;  // regular files only
};

// Returns the bytes of a store the game has just written, or an empty string after noting a setup
// failure, which the caller takes as the sign to stop.
std::string soundStore(const HarnessOptions& o, const fs::path& dir, Tally& tally) {
    const fs::path data = dir / "sound";
    std::ostringstream s;
    s << "store set Coins_ int 1234\nstore set PlayerName string Ana\n"
         "store set Music_Vol float 0.5\n";
    // Enough rows for interior pages, so that damage can hit more than one leaf.
    for (int i = 0; i < 300; ++i)
        s << "store set Fill_" << i << " string row-" << i << "-of-the-sound-store\n";
    s << "frames 2\n";
    writeBytes(dir / "sound.play", s.str());
    GameProcess game({o.game.string(), "--headless", "--data-dir", data.string(), "--script",
                      (dir / "sound.play").string()});
    // Only the main file is read below. A -wal left behind could hold rows that are not yet in it,
    // so its presence counts as a failure too.
    if (!game.waitFor(HangSeconds) || game.exitCode() != 0 ||
        fs::exists(data / "progress.sqlite-wal")) {
        tally.fail("setup", "the sound store could not be made:\n" + game.output());
        return {};
    }
    return readBytes(data / "progress.sqlite");
}

}  // namespace

Tally runBrokenFiles(const HarnessOptions& o) {
    Tally tally;
    const fs::path dir = o.work / "broken";
    const fs::path data = dir / "data";
    const fs::path store = data / "progress.sqlite";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    const std::string sound = soundStore(o, dir, tally);
    // The failure is already in the tally. The folder is left in place here, whereas a full run
    // removes it at the end.
    if (sound.empty()) return tally;
    writeBytes(dir / "probe.play", "store set Probe int 7\nframes 2\n");
    const std::vector<std::string> argv = {o.game.string(), "--headless",
                                           "--data-dir",    data.string(),
                                           "--script",      (dir / "probe.play").string()};
    const BrokenStoreMaker maker(sound);

    for (long t = 0; t < o.count; ++t) {
        ++tally.tries;
        // Files moved aside in the last try would otherwise be taken for this one's.
        fs::remove_all(data, ec);
        fs::create_directories(data);
        // A generator of its own makes each try depend on the seed and its number alone, not on
        // how much randomness earlier tries used. Seed 1 and try 5 give 1000008.
        std::mt19937_64 random(o.seed * 1000003 + static_cast<unsigned long long>(t));
        const std::string what = maker.make(t, random, store);
        const std::string label = "broken file " + std::to_string(t) + " (seed " +
                                  std::to_string(o.seed) + ", " + what + ")";

        // Must be taken before the game starts, since the game may move or rewrite any of these.
        Part before[std::size(Parts)];
        for (std::size_t i = 0; i < std::size(Parts); ++i) {
            const fs::path p = withSuffix(store, Parts[i]);
            before[i].kind = kindOf(p);
            if (before[i].kind == "file") before[i].bytes = readBytes(p);
        }
        // Rows the store could still yield before the run; stays empty if the store is not a
        // regular file.
        StoreContents readable;
        if (before[0].kind == "file") readable = readStoreCopy(store, dir / "scratch");

        GameProcess game(argv);
        if (!game.waitFor(HangSeconds)) {
            game.kill();
            tally.fail("hangs", label);
            continue;
        }
        const std::string& out = game.output();
        // After a crash the state of the folder proves nothing more, so the store checks are
        // skipped. A plain nonzero status is noted below, but the checks still run.
        if (game.signal() != 0 || game.sanitizerReported()) {
            tally.fail("crashes", label + "\n" + out);
            continue;
        }
        if (game.exitCode() != 0)
            tally.fail("other failures",
                       label + ": status " + std::to_string(game.exitCode()) + "\n" + out);

        std::vector<fs::path> moved;
        for (const auto& entry : fs::directory_iterator(data))
            if (entry.path().filename().string().find(".broken-") != std::string::npos)
                moved.push_back(entry.path());
        // Finds the moved file that belongs to one entry of Parts. A companion is known by its
        // ending, so a name ending in "-wal" answers part 1; part 0 takes a name with none of the
        // three endings. The result points into moved, which must not change while it is in use.
        const auto movedAs = [&](std::size_t part) -> const fs::path* {
            for (const fs::path& m : moved) {
                const std::string name = m.filename().string();
                const bool companion =
                    name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
                if (Parts[part][0] ? name.ends_with(Parts[part]) : !companion) return &m;
            }
            return nullptr;
        };

        // The player's file is never lost: kept in place, or moved aside as it was.
        bool kept = false;
        // Three outcomes: moved with identical bytes, which the output must also mention; not
        // moved and still a regular file, whose bytes may differ because the game writes to it; or
        // anything else, such as a moved copy with other bytes, which counts as deleted.
        if (before[0].kind == "file") {
            const fs::path* aside = movedAs(0);
            if (aside && readBytes(*aside) == before[0].bytes) {
                if (out.find("moved it to") == std::string::npos)
                    tally.fail("unlogged moves", label + "\n" + out);
            } else if (!aside && kindOf(store) == "file") {
                kept = true;
            } else {
                tally.fail("deleted", label + ": the original file is neither kept nor moved");
            }
        }
        // Whatever is not a regular file cannot be kept; it goes aside as it was.
        for (std::size_t i = 0; i < std::size(Parts); ++i) {
            // Absent parts need no check, and regular companions are not judged here.
            if (before[i].kind.empty() || before[i].kind == "file") continue;
            const fs::path* aside = movedAs(i);
            // The kind is compared as well, so a link must still be a link after the move and not
            // a copy of its target.
            if (!aside || kindOf(*aside) != before[i].kind)
                tally.fail("not moved", label + ": the " + before[i].kind + " was not moved aside");
        }

        // The run's value reached a sound file at the store's path.
        if (kindOf(store) != "file") {
            tally.fail("silent losses", label + ": no store file after the run\n" + out);
            continue;
        }
        const StoreContents after = readStoreCopy(store, dir / "scratch");
        const auto probe = after.rows.find("Probe");
        // Rows read as "type|value", so "0|7" is the integer 7 that the probe script stored.
        if (after.integrity != "ok" || probe == after.rows.end() || probe->second != "0|7") {
            tally.fail("silent losses", label + ": the run's value was not stored (" +
                                            after.integrity + after.error + ")\n" + out);
            continue;
        }
        // Old rows can be demanded only of a file that was sound before the run and was not
        // replaced. Probe is left out because the run sets it.
        if (kept && readable.integrity == "ok")
            for (const auto& [key, value] : readable.rows)
                if (key != "Probe" && (!after.rows.contains(key) || after.rows.at(key) != value)) {
                    // One lost row is enough for a failure, so a try adds at most one here; the
                    // key is cut to keep the note short.
                    tally.fail("silent losses",
                               label + ": kept file lost '" + key.substr(0, 40) + "'");
                    break;
                }
    }
    fs::remove_all(dir, ec);
    return tally;
}

}  // namespace reliability
