/*
 * Produces damaged, foreign or odd SQLite store files for reliability tests. make() starts from a
 * copy of the sound store in sound_, picks the kind of damage from the index and lets the random
 * generator settle the details. Some kinds change raw bytes before writing, others run SQL on the
 * written file, and others put something strange beside the store or in its place. The returned
 * text says what was done, so a failing run can be described. Files already lying at the store
 * path are not cleared here, so the caller has to provide a fresh place.
 */
#include "tests/reliability/BrokenStoreMaker.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <system_error>
#include <vector>

#include "tests/reliability/StoreFile.h"

namespace reliability {

namespace fs = std::filesystem;

namespace {

using Random = std::mt19937_64;

// Gives a number from 0 to n - 1. For n = 0 it gives 0, because n - 1 would wrap round to the
// largest size_t.
std::size_t below(Random& r, std::size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(r);
}

std::string randomBytes(Random& r, std::size_t n) {
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(below(r, 256));
    return s;
}

// Runs SQL on the file; failures are part of the game (the file may already be odd).
void runSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK)
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    // Closed even when opening failed, since SQLite usually hands back a handle then too; closing
    // a null handle does nothing.
    sqlite3_close(db);
}

// One schema has no settings at all; the others use that name for a view or for a table of a
// different make, such as one with an extra column or one that refuses values of zero and above.
constexpr const char* ForeignSchemas[] = {
    "CREATE VIEW settings AS SELECT 'Coins_' AS key, 0 AS type, 5 AS value",
    "CREATE TABLE settings(key TEXT, type INTEGER, value); "
    "INSERT INTO settings VALUES('Coins_', 0, 5)",
    "CREATE TABLE scores(name TEXT, points INT)",
    "PRAGMA application_id=7; CREATE TABLE settings(key, type, value)",
    "CREATE TABLE settings(key TEXT PRIMARY KEY, type INTEGER, value, extra)",
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value "
    "CHECK(value < 0)) WITHOUT ROWID",
};
// Added to a sound store of the game's.
constexpr const char* ForeignAdditions[] = {
    "CREATE TRIGGER no BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'no'); END",
    "CREATE TRIGGER no2 BEFORE UPDATE ON settings BEGIN SELECT RAISE(FAIL, 'no'); END",
    "CREATE INDEX by_value ON settings(value)",
    "CREATE TABLE extra(x); INSERT INTO extra VALUES(1)",
    "CREATE VIEW everything AS SELECT * FROM settings",
    "PRAGMA user_version=99",
};

// The order decides which index gives which kind. KindCount must stay last, as its value is the
// number of kinds.
enum Kind {
    BitFlips,
    Truncation,
    ZeroedPages,
    RandomBytes,
    ForeignSchema,
    ForeignAddition,
    UnsupportedFormat,
    NotRegular,
    WrongTypes,
    HugeStrings,
    GarbageJournal,
    KindCount
};

}  // namespace

int BrokenStoreMaker::kindCount() {
    return KindCount;
}

std::string BrokenStoreMaker::make(long index, Random& r, const fs::path& store) const {
    std::string bytes = sound_;
    // Expects an index of 0 or more. Consecutive indexes go through the kinds in turn: with 11
    // kinds, 13 gives ZeroedPages again.
    switch (static_cast<Kind>(index % KindCount)) {
        case BitFlips: {
            const std::size_t flips = 1 + below(r, 32);
            for (std::size_t i = 0; i < flips; ++i)
                bytes[below(r, bytes.size())] ^= static_cast<char>(1 << below(r, 8));
            writeBytes(store, bytes);
            return std::to_string(flips) + " bit flips";
        }
        case Truncation: {
            // The new length is at most one byte short of the old one, and it can be 0, which
            // leaves an empty file.
            bytes.resize(below(r, bytes.size()));
            writeBytes(store, bytes);
            return "truncated to " + std::to_string(bytes.size()) + " bytes";
        }
        case ZeroedPages: {
            // The sound store must hold at least one full block of 4096 bytes. Page 2, for
            // example, covers bytes 8192 to 12287, and page 0 takes the file header with it.
            const std::size_t pages = bytes.size() / 4096;
            const std::size_t page = below(r, pages);
            std::fill_n(bytes.begin() + static_cast<long>(page * 4096), 4096, '\0');
            writeBytes(store, bytes);
            return "page " + std::to_string(page) + " of " + std::to_string(pages) + " zeroed";
        }
        case RandomBytes: {
            std::string random = randomBytes(r, below(r, 65536));
            // Half of them look like SQLite files at first sight.
            if (below(r, 2) == 0 && random.size() > 100)
                random.replace(0, 16, std::string("SQLite format 3\0", 16));
            writeBytes(store, random);
            return std::to_string(random.size()) + " random bytes";
        }
        case ForeignSchema: {
            const std::size_t i = below(r, std::size(ForeignSchemas));
            // The sound bytes are not written first, so the foreign schema is all that a fresh
            // file holds.
            runSql(store, ForeignSchemas[i]);
            return std::string("foreign schema: ") + ForeignSchemas[i];
        }
        case ForeignAddition: {
            const std::size_t i = below(r, std::size(ForeignAdditions));
            // The store has to be written before the SQL runs; the other way round it would
            // overwrite the addition.
            writeBytes(store, bytes);
            runSql(store, ForeignAdditions[i]);
            return std::string("game's store plus: ") + ForeignAdditions[i];
        }
        case UnsupportedFormat: {
            // Offset 44 holds the schema format number, 1 to 4; 18 and 19 the file format
            // versions, 1 or 2.
            const std::size_t at = std::vector<std::size_t>{47, 18, 19}[below(r, 3)];
            bytes[at] = static_cast<char>(3 + below(r, 250));
            writeBytes(store, bytes);
            return "header byte " + std::to_string(at) + " out of range";
        }
        case NotRegular: {
            const char* parts[] = {"", "-wal", "-shm", "-journal"};
            const std::string part = parts[below(r, 4)];
            const fs::path at = withSuffix(store, part);
            // An empty part means the store path itself, which must stay free for the odd entry.
            // With a suffix the store is sound and only its neighbour is strange.
            if (!part.empty()) writeBytes(store, bytes);
            // Taking an error code keeps a failed creation from throwing.
            std::error_code ec;
            switch (below(r, 5)) {
                case 0:
                    fs::create_directory(at, ec);
                    return "a directory as " + at.filename().string();
                case 1:
                    ::mkfifo(at.c_str(), 0600);
                    return "a FIFO as " + at.filename().string();
                case 2:
                    fs::create_symlink("/dev/null", at, ec);
                    return "a link to /dev/null as " + at.filename().string();
                case 3:
                    fs::create_symlink("/dev/zero", at, ec);
                    return "a link to /dev/zero as " + at.filename().string();
                default:
                    fs::create_symlink(store.parent_path() / "nowhere", at, ec);
                    return "a dangling link as " + at.filename().string();
            }
        }
        case WrongTypes: {
            writeBytes(store, bytes);
            const char* values[] = {"'text'", "3.5",   "x'00ff'", "NULL", "9223372036854775807",
                                    "-1e308", "1e999", "''"};
            std::string sql = "BEGIN;";
            // The rows get type numbers from -1 to 4. The cast to int comes before the
            // subtraction, so 0 becomes -1 instead of wrapping round.
            const std::size_t rows = 1 + below(r, 8);
            for (std::size_t i = 0; i < rows; ++i)
                sql += "INSERT OR REPLACE INTO settings VALUES('Odd_" + std::to_string(i) + "', " +
                       std::to_string(static_cast<int>(below(r, 6)) - 1) + ", " +
                       values[below(r, std::size(values))] + ");";
            // The rows share one transaction. sqlite3_exec stops at the first error, so a refused
            // row also means no COMMIT, and closing the file undoes the rows before it.
            runSql(store, sql + "COMMIT;");
            return std::to_string(rows) + " rows of wrong types";
        }
        case HugeStrings: {
            writeBytes(store, bytes);
            // Shifting by 20 turns 1 to 16 into as many MiB.
            const std::size_t size = (1 + below(r, 16)) << 20;
            const bool asKey = below(r, 2) == 0;
            // SQLite builds the string itself by repeating one character, so the statement stays
            // short.
            const std::string huge = "printf('%.*c', " + std::to_string(size) + ", 'x')";
            runSql(store, asKey ? "INSERT INTO settings VALUES(" + huge + ", 2, 'v')"
                                : "INSERT INTO settings VALUES('Huge', 2, " + huge + ")");
            return std::to_string(size >> 20) + " MiB string as a " + (asKey ? "key" : "value");
        }
        case GarbageJournal:
        // The remainder cannot reach this value; it is listed so that the switch names every
        // enumerator.
        case KindCount:
            break;
    }
    // Reached by GarbageJournal through the break: a sound store whose side file holds up to 39999
    // random bytes.
    writeBytes(store, bytes);
    const std::string side = below(r, 2) == 0 ? "-wal" : "-shm";
    std::string garbage = randomBytes(r, below(r, 40000));
    writeBytes(withSuffix(store, side), garbage);
    return std::to_string(garbage.size()) + " random bytes as " + side;
}

}  // namespace reliability
