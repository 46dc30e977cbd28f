/*
 * Checks that settings reach an SQLite file and come back, and what happens when the file or its
 * folder cannot be used. The fixture gives each test its own folder, and open() replaces the
 * store, so a second open() reads back what the first one wrote. A file that is no usable store is
 * moved aside under a name with the time from fixedClock(), a new one takes its place, and one
 * warning is logged. While the folder or disk refuses writes, values stay pending in memory and
 * later flushes retry.
 */
#include "engine/store/SqliteSettingsBackend.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Binary mode makes comparisons byte for byte. A file that cannot be opened gives an empty string.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    // Truncates an existing file. The temporary stream closes at the end of the statement, so the
    // bytes are in the file before the caller goes on.
    std::ofstream(p, std::ios::binary) << bytes;
}

fs::path withSuffix(const fs::path& p, const char* suffix) {
    fs::path out = p;
    // += appends to the name itself, giving progress.sqlite-wal, where / would make the suffix an
    // entry inside a folder.
    out += suffix;
    return out;
}

// Builds a database by hand, as another program or an older build would have left it.
void makeDatabase(const fs::path& p, const char* sql) {
    // sqlite3_open creates a missing file but opens an existing one, so this helper can also add
    // rows or triggers to a closed store. A failed ASSERT leaves only this function, and the
    // caller carries on.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// 2026-12-23 07:15:00 local time.
std::chrono::system_clock::time_point fixedClock() {
    // tm counts years from 1900 and months from 0, so 11 is December. With tm_isdst at -1, mktime
    // works out daylight saving itself, and the local time in the expected file names does not
    // depend on the zone the tests run in.
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 23;
    t.tm_hour = 7;
    t.tm_min = 15;
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

// Equal size and write time are taken to mean that the file was not written in between.
struct FileStamp {
    std::uintmax_t size;
    fs::file_time_type written;
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const fs::path& p) {
    // These overloads do not throw. A missing file gives fixed error values, so two stamps of a
    // missing file are equal.
    std::error_code ec;
    return {fs::file_size(p, ec), fs::last_write_time(p, ec)};
}

class SqliteStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep tests and parallel runs out of each other's folders.
        // Removing the folder first drops what an earlier run with the same id left behind.
        dir = fs::path(::testing::TempDir()) /
              ("cityroam-store-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "progress.sqlite";
        log.setEcho(false);
        log.setRecording(true);
    }
    void TearDown() override {
        // The store goes first, since its destructor may still write into the folder that is about
        // to be removed.
        store.reset();
        std::error_code ec;
        // A test may have ended with the folder read-only, and its contents could not be deleted
        // then.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }

    SettingsStore& open(const fs::path& at) {
        auto owned = std::make_unique<SqliteSettingsBackend>(at, log, &fixedClock);
        backend = owned.get();
        // The old store must be gone before the new one reads the file, so that its last values
        // are written by then. References from earlier calls to open() dangle from here on.
        store.reset();
        store = std::make_unique<SettingsStore>(std::move(owned), log);
        return *store;
    }
    SettingsStore& open() { return open(file); }

    int warnings() const {
        int n = 0;
        for (const auto& e : log.entries()) n += e.level == LogLevel::Warning;
        return n;
    }
    // Companion files ending in -wal or -shm are left out, so each moved store counts once. The
    // order of a directory listing is unspecified, hence the sort.
    std::vector<fs::path> brokenFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir))
            if (const std::string name = entry.path().filename().string();
                name.find(".broken-") != std::string::npos && !name.ends_with("-wal") &&
                !name.ends_with("-shm"))
                found.push_back(entry.path());
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path dir;
    fs::path file;
    Log log;
    // Owned by store, so it is valid only until the next open() or reset.
    SqliteSettingsBackend* backend = nullptr;
    std::unique_ptr<SettingsStore> store;
};

TEST_F(SqliteStoreTest, ValuesSurviveReopeningTheFile) {
    // Must be treated as plain data: pasted into a statement instead of bound to it, this key
    // would end the string early.
    const std::string awkwardKey = "Car_'); DROP TABLE settings; --";
    // The length is given because a string built from the literal alone would stop at the NUL.
    const std::string withNul("a\0b", 3);
    {
        SettingsStore& s = open();
        s.setInt("min", std::numeric_limits<int>::min());
        s.setInt("max", std::numeric_limits<int>::max());
        s.setFloat("Music_Vol", 0.3f);
        s.setFloat("inf", std::numeric_limits<float>::infinity());
        s.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        s.setString("PlayerName", "Zoë");
        s.setString("empty", "");
        s.setString(withNul, withNul);
        s.setInt(awkwardKey, 1);
        s.setInt("gone", 5);
        // Flushed before the delete, so that the key is really in the file and the second flush
        // has a row to remove.
        s.flush();
        s.deleteKey("gone");
        s.flush();
    }
    SettingsStore& s = open();
    EXPECT_EQ(s.getInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(s.getInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(s.getFloat("Music_Vol"), 0.3f);
    EXPECT_EQ(s.getFloat("inf"), std::numeric_limits<float>::infinity());
    // NaN is unequal to itself, so EXPECT_EQ could not be used; the default of 0 makes a lost
    // value show.
    EXPECT_TRUE(std::isnan(s.getFloat("nan", 0)));
    EXPECT_EQ(s.getString("PlayerName"), "Zoë");
    EXPECT_TRUE(s.hasKey("empty"));
    EXPECT_EQ(s.getString(withNul), withNul);
    EXPECT_EQ(s.getInt(awkwardKey), 1);
    EXPECT_FALSE(s.hasKey("gone"));
    EXPECT_EQ(s.getInt("Music_Vol", -1), -1);  // types survive too
    EXPECT_EQ(warnings(), 0);
}

TEST_F(SqliteStoreTest, DeleteAllSurvivesReopening) {
    open().setInt("a", 1);
    store->flush();
    // The clear and the new key b share one flush. Clearing has to happen first, or b would be
    // wiped with the rest.
    store->deleteAll();
    store->setInt("b", 2);
    store->flush();
    SettingsStore& s = open();
    EXPECT_FALSE(s.hasKey("a"));
    EXPECT_EQ(s.getInt("b"), 2);
}

TEST_F(SqliteStoreTest, UsesWriteAheadJournalAndOneTransactionPerFlush) {
    SettingsStore& s = open();
    for (int i = 0; i < 100; ++i) s.setInt("k" + std::to_string(i), i);
    s.flush();
    EXPECT_EQ(backend->writeCount(), 1);
    // Looked for while the store is open, since SQLite normally deletes this journal when the last
    // connection closes.
    EXPECT_TRUE(fs::exists(dir / "progress.sqlite-wal"));
}

TEST_F(SqliteStoreTest, FrameWithoutChangesDoesNotTouchTheFile) {
    SettingsStore& s = open();
    s.setInt("Coins_", 10);
    s.flush();
    // Both files are stamped because, with a write-ahead journal, a write goes to the -wal file
    // first and can leave the main file as it was.
    const FileStamp db = stampOf(file);
    const FileStamp wal = stampOf(dir / "progress.sqlite-wal");
    const int writes = backend->writeCount();

    for (int frame = 0; frame < 3; ++frame) {
        s.setInt("Coins_", 10);  // scripts rewrite unchanged values
        (void)s.getInt("Coins_");
        s.flush();
    }
    EXPECT_EQ(backend->writeCount(), writes);
    EXPECT_EQ(stampOf(file), db);
    EXPECT_EQ(stampOf(dir / "progress.sqlite-wal"), wal);
}

TEST_F(SqliteStoreTest, UnreadableFileIsMovedAsideAndAFreshStoreIsUsed) {
    // Each case puts something unusable at the store's path; reason is a piece of text that the
    // warning has to contain.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const fs::path& p) { writeBytes(p, std::string(3000, '\x5a') + "not sqlite"); },
         "not a database"},
        {"another program's tables",
         [](const fs::path& p) { makeDatabase(p, "CREATE TABLE scores(name TEXT, points INT)"); },
         "no settings table"},
        {"settings table of another shape",
         [](const fs::path& p) { makeDatabase(p, "CREATE TABLE settings(key TEXT, val TEXT)"); },
         "no settings table"},
        {"another program's id",
         [](const fs::path& p) {
             // The table has the columns key, type and value, so it is the id that has to be
             // noticed.
             makeDatabase(p, "PRAGMA application_id=7; CREATE TABLE settings(key, type, value)");
         },
         "another program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closed before its files are deleted. The emptied folder then lets brokenFiles() find the
        // file of this case alone.
        store.reset();
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove(entry.path());
        log.clearEntries();
        c.make(file);
        // Read before open(), to show afterwards that moving the file aside changed none of its
        // bytes.
        const std::string original = readBytes(file);

        SettingsStore& s = open();
        EXPECT_FALSE(s.hasKey("Coins_"));
        s.setInt("Coins_", 40);
        s.flush();
        EXPECT_FALSE(s.hasUnsavedChanges());

        const auto moved = brokenFiles();
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(moved[0].filename(), "progress.sqlite.broken-20261223-071500");
        EXPECT_EQ(readBytes(moved[0]), original);
        // A single entry in total: the move is reported once and the save that follows adds
        // nothing.
        ASSERT_EQ(log.entries().size(), 1u);
        const LogEntry& line = log.entries()[0];
        EXPECT_EQ(line.level, LogLevel::Warning);
        EXPECT_NE(line.text.find("'" + file.string() + "'"), std::string::npos) << line.text;
        EXPECT_NE(line.text.find("'" + moved[0].string() + "'"), std::string::npos) << line.text;
        EXPECT_NE(line.text.find(c.reason), std::string::npos) << line.text;

        // The replacement must itself be accepted as a store, with the value in it and no second
        // warning.
        EXPECT_EQ(open().getInt("Coins_"), 40);
        EXPECT_EQ(log.entries().size(), 1u);
    }
}

// Files that open, or half open, yet can never be written: each must go aside with its
// companions so that the player's next values are kept.
TEST_F(SqliteStoreTest, FilesThatCouldNeverBeWrittenAreMovedAside) {
    // Makes a real store with two keys. It is closed when the lambda ends, and SQLite then folds
    // the journal into the main file, so the patches work on complete data.
    const auto storeWith = [this](const fs::path& p) {
        auto s = std::make_unique<SettingsStore>(
            std::make_unique<SqliteSettingsBackend>(p, log, &fixedClock), log);
        s->setInt("Coins_A", 1);
        s->setInt("Coins_B", 2);
        s->save();
    };
    // Patches the closed store file in place.
    const auto patched = [storeWith](std::function<void(std::string&)> patch) {
        // Captures by value, because the returned function sits in the case table and runs long
        // after patched() has returned.
        return [storeWith, patch](const fs::path& p) {
            storeWith(p);
            std::string bytes = readBytes(p);
            patch(bytes);
            writeBytes(p, bytes);
        };
    };
    const auto sameBytes = [](const std::string& original) {
        return [original](const fs::path& moved) { EXPECT_EQ(readBytes(moved), original); };
    };
    const auto isDirectory = [](const fs::path& moved) { EXPECT_TRUE(fs::is_directory(moved)); };
    const auto isFifo = [](const fs::path& moved) {
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status(moved)));
    };
    // symlink_status looks at the link itself, where status would follow it to the device.
    const auto isLink = [](const fs::path& moved) {
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(moved)));
    };
    const auto makeFifo = [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); };
    // Puts something in the journal's place without making a main file, which is how hadFile below
    // can be false.
    const auto withWal = [](std::function<void(const fs::path&)> make) {
        return [make](const fs::path& p) { make(withSuffix(p, "-wal")); };
    };

    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* reason;
        // Checks what was moved aside; its companion "-wal" when walMoved is set.
        std::function<void(const fs::path&)> moved;
        bool walMoved = false;
    };
    // The first two patches change a byte of the SQLite header each. In the third, find + 6 is the
    // last letter of the first "Coins_B" in the file, so that copy now reads "Coins_A" like the
    // other key.
    const Case cases[] = {
        {"unsupported file format", patched([](std::string& b) { b[47] = 5; }),
         "unsupported file format", nullptr},
        {"a header that allows only reading", patched([](std::string& b) { b[18] = 3; }), "newer",
         nullptr},
        {"a key stored twice, which the quick check misses",
         patched([](std::string& b) { b[b.find("Coins_B") + 6] = 'A'; }), "damaged", nullptr},
        {"a settings view",
         [](const fs::path& p) {
             // Selecting from a view works just as from a table, but it cannot be inserted into,
             // so reading alone would not reveal it.
             makeDatabase(p, "CREATE VIEW settings AS SELECT 'a' AS key, 0 AS type, 1 AS value");
         },
         "no settings table", nullptr},
        {"a settings table without its primary key",
         [](const fs::path& p) {
             // The columns fit, but nothing here keeps a key from being stored twice.
             makeDatabase(p, "CREATE TABLE settings(key TEXT, type INTEGER, value)");
         },
         "no settings table", nullptr},
        {"a trigger that aborts writes",
         [storeWith](const fs::path& p) {
             // Reading this store would work and only inserts abort, so it has to be turned down
             // on opening, before Coins_A is loaded.
             storeWith(p);
             makeDatabase(p,
                          "CREATE TRIGGER no BEFORE INSERT ON settings "
                          "BEGIN SELECT RAISE(ABORT, 'no'); END");
         },
         "no settings table", nullptr},
        {"a directory", [](const fs::path& p) { fs::create_directory(p); }, "a directory",
         isDirectory},
        {"a symbolic link to a device",
         [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, "a device", isLink},
        {"a FIFO", makeFifo, "a named pipe", isFifo},
        {"a directory as its journal",
         [storeWith](const fs::path& p) {
             // The main file is good here, yet it has to go aside together with its journal.
             storeWith(p);
             fs::create_directory(withSuffix(p, "-wal"));
         },
         "a directory", isDirectory, true},
        {"a FIFO as its journal", withWal(makeFifo), "a named pipe", isFifo, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.reset();
        fs::remove_all(dir);
        fs::create_directories(dir);
        log.clearEntries();
        c.make(file);
        // A case without its own check compares bytes. They are read only then, since reading a
        // FIFO would block.
        const auto check = c.moved ? c.moved : sameBytes(readBytes(file));
        // Does not follow links, so a link counts as present whatever it points to.
        const bool hadFile = fs::exists(fs::symlink_status(file));
        // Building the case may have run a store on this same log, and those messages are not
        // under test.
        log.clearEntries();

        // A FIFO opened for reading waits for a writer; fail instead of hanging the suite.
        ::alarm(30);
        SettingsStore& s = open();
        EXPECT_FALSE(s.hasKey("Coins_A"));
        s.setInt("Coins_", 40);
        s.flush();
        ::alarm(0);
        EXPECT_FALSE(s.hasUnsavedChanges());

        // Unlike brokenFiles(), this keeps the -wal companions, because the cases differ in which
        // of the two were moved.
        std::vector<fs::path> moved;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().find(".broken-") != std::string::npos)
                moved.push_back(entry.path());
        std::sort(moved.begin(), moved.end());
        const fs::path target = dir / "progress.sqlite.broken-20261223-071500";
        std::vector<fs::path> expected;
        // A FIFO as journal with no main file gives just the -wal name; a directory as journal
        // beside a good store gives both.
        if (hadFile) expected.push_back(target);
        if (c.walMoved) expected.push_back(withSuffix(target, "-wal"));
        ASSERT_EQ(moved, expected);
        check(c.walMoved ? withSuffix(target, "-wal") : target);
        ASSERT_EQ(log.entries().size(), 1u);
        const LogEntry& line = log.entries()[0];
        EXPECT_EQ(line.level, LogLevel::Warning);
        EXPECT_NE(line.text.find("'" + file.string() + "'"), std::string::npos) << line.text;
        // The warning names the main target even when only the journal was there to be moved.
        EXPECT_NE(line.text.find("'" + target.string() + "'"), std::string::npos) << line.text;
        EXPECT_NE(line.text.find(c.reason), std::string::npos) << line.text;

        EXPECT_EQ(open().getInt("Coins_"), 40);
        EXPECT_EQ(log.entries().size(), 1u);
    }
}

TEST_F(SqliteStoreTest, MovingAsideNeverOverwritesAnEarlierBrokenFile) {
    // The clock stands still, so all three rounds want the same name, and the later ones have to
    // add -2 and -3.
    for (int round = 1; round <= 3; ++round) {
        store.reset();
        writeBytes(file, "garbage " + std::to_string(round) + std::string(600, '#'));
        open();
    }
    const auto moved = brokenFiles();
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_EQ(moved[0].filename(), "progress.sqlite.broken-20261223-071500");
    EXPECT_EQ(moved[1].filename(), "progress.sqlite.broken-20261223-071500-2");
    EXPECT_EQ(moved[2].filename(), "progress.sqlite.broken-20261223-071500-3");
    // The round number inside each file proves that the suffixes follow the order of the moves.
    EXPECT_EQ(readBytes(moved[0]).substr(0, 9), "garbage 1");
    EXPECT_EQ(readBytes(moved[2]).substr(0, 9), "garbage 3");
}

TEST_F(SqliteStoreTest, EmptyFileIsTakenAsAFreshStore) {
    // SQLite takes a file of zero length for an empty database, so this is no damage and calls for
    // no warning.
    writeBytes(file, "");
    open().setInt("a", 1);
    store->flush();
    EXPECT_TRUE(brokenFiles().empty());
    EXPECT_EQ(open().getInt("a"), 1);
    EXPECT_EQ(warnings(), 0);
}

TEST_F(SqliteStoreTest, EntriesOfUnknownTypeAreSkippedNotFatal) {
    open().setInt("good", 1);
    // Closed so that the helper can edit the file on its own; this store has already created the
    // table the inserts need.
    store.reset();
    // 99999999999 exceeds 2147483647, the largest 32-bit int; 9 is a type the store does not know;
    // 'x' is text stored under the type of an int. The three are skipped together with one
    // warning, and the good entry stays.
    makeDatabase(file,
                 "INSERT INTO settings VALUES('huge', 0, 99999999999);"
                 "INSERT INTO settings VALUES('odd', 9, 1);"
                 "INSERT INTO settings VALUES('text as int', 0, 'x');");
    SettingsStore& s = open();
    EXPECT_EQ(s.getInt("good"), 1);
    EXPECT_FALSE(s.hasKey("huge"));
    EXPECT_EQ(warnings(), 1);
    EXPECT_TRUE(log.contains("Ignored 3 unreadable entries"));
    EXPECT_TRUE(brokenFiles().empty());
}

// Blocks the data folder in a way even root cannot write through: a plain file sits where the
// folder should be.
TEST_F(SqliteStoreTest, UnwritableFolderKeepsValuesUntilItCanBeWritten) {
    const fs::path folder = dir / "data";
    writeBytes(folder, "in the way");
    SettingsStore& s = open(folder / "progress.sqlite");
    // Opening has already warned, so the ten flushes and the save below must not add to the count.
    EXPECT_EQ(warnings(), 1);
    s.setInt("Coins_", 250);
    s.setString("PlayerName", "Ana");
    for (int frame = 0; frame < 10; ++frame) s.flush();
    s.save();
    EXPECT_EQ(s.getInt("Coins_"), 250);
    EXPECT_TRUE(s.hasUnsavedChanges());
    EXPECT_EQ(warnings(), 1);

    fs::remove(folder);
    fs::create_directory(folder);
    // The same store has to recover by itself: this flush finds the folder in place and writes
    // both waiting values.
    s.flush();
    EXPECT_FALSE(s.hasUnsavedChanges());
    EXPECT_TRUE(log.contains("again"));

    SettingsStore& reopened = open(folder / "progress.sqlite");
    EXPECT_EQ(reopened.getInt("Coins_"), 250);
    EXPECT_EQ(reopened.getString("PlayerName"), "Ana");
    // Still the first one: the recovery is logged, but not as a warning.
    EXPECT_EQ(warnings(), 1);
}

// Permission bits do not stop root, so these run for ordinary users only.
TEST_F(SqliteStoreTest, ReadOnlyFolderKeepsValuesUntilItIsWritableAgain) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes through permission bits";
    // The folder can be listed and entered, but no file can be created in it.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    SettingsStore& s = open();
    s.setInt("Coins_", 250);
    for (int frame = 0; frame < 10; ++frame) s.flush();
    EXPECT_EQ(s.getInt("Coins_"), 250);
    EXPECT_EQ(warnings(), 1);

    fs::permissions(dir, fs::perms::owner_all);
    s.flush();
    EXPECT_FALSE(s.hasUnsavedChanges());
    EXPECT_EQ(open().getInt("Coins_"), 250);
}

TEST_F(SqliteStoreTest, ReadOnlyFolderStillShowsTheStoredProgress) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes through permission bits";
    open().setInt("Coins_", 900);
    // Closes the store while the folder is still writable, so that 900 is in the file.
    store.reset();
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);

    SettingsStore& s = open();
    EXPECT_EQ(s.getInt("Coins_"), 900);
    s.setInt("Lvl_", 2);
    s.flush();
    EXPECT_TRUE(s.hasUnsavedChanges());
    // The file is sound and only its folder refuses writes, so it must stay where it is.
    EXPECT_TRUE(brokenFiles().empty());

    fs::permissions(dir, fs::perms::owner_all);
    s.flush();
    SettingsStore& reopened = open();
    // The old value and the one that waited are both there, so the retry added to the file instead
    // of replacing it.
    EXPECT_EQ(reopened.getInt("Coins_"), 900);
    EXPECT_EQ(reopened.getInt("Lvl_"), 2);
}

// A full disk, simulated with the file size limit, which binds root as well.
TEST_F(SqliteStoreTest, FullDiskKeepsValuesAndRetries) {
    SettingsStore& s = open();
    s.setInt("Coins_", 1);
    s.flush();

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error that the store can handle.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    // Only the soft limit is lowered, because an ordinary user could not raise a lowered hard
    // limit again.
    tiny.rlim_cur = 1;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    s.setInt("Coins_", 2);
    for (int frame = 0; frame < 5; ++frame) s.flush();
    // Kept for checking later: the limit binds the whole process, test output to a file included,
    // so it is lifted before anything is reported.
    const bool pendingWhileFull = s.hasUnsavedChanges();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_TRUE(pendingWhileFull);
    EXPECT_EQ(s.getInt("Coins_"), 2);
    EXPECT_EQ(warnings(), 1);
    s.flush();
    EXPECT_FALSE(s.hasUnsavedChanges());
    EXPECT_EQ(open().getInt("Coins_"), 2);
    EXPECT_EQ(warnings(), 1);
}

TEST(SettingsStoreFactory, OpenFileCreatesTheStoreFile) {
    Log log;
    log.setEcho(false);
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("cityroam-store-factory-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        auto store = SettingsStore::openFile(dir / "progress.sqlite", log);
        store->setInt("a", 1);
        store->save();
        // Checked with the store still open, so save() itself must have produced the file.
        EXPECT_TRUE(fs::exists(dir / "progress.sqlite"));
    }
    // The temporary store lives until the end of this statement, so the file is closed before the
    // folder is removed.
    EXPECT_EQ(SettingsStore::openFile(dir / "progress.sqlite", log)->getInt("a"), 1);
    fs::remove_all(dir);
}

}  // namespace
