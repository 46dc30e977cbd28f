#include "engine/store/SqliteSettingsBackend.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Portable.h"

namespace engine {

namespace {

// "CRST" in the file header tells our store files apart from other SQLite databases.
constexpr int ApplicationId = 0x43525354;
// SQLite's companions of the store file; they belong to it and move with it.
constexpr const char* SideSuffixes[] = {"-wal", "-shm", "-journal"};
// The one table every build has written; anything else in the file is another program's.
constexpr const char* SettingsTableSql =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT "
    "ROWID";
// Long enough to ride out a checkpoint by another process, short enough not to stall a frame.
constexpr int BusyTimeoutMs = 50;

enum class StoredType : int { Int = 0, Float = 1, String = 2 };

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Connection = std::unique_ptr<sqlite3, DbCloser>;

std::string quoted(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

std::string errorText(sqlite3* db) {
    return sqlite3_errmsg(db);
}

// Errors of the surroundings (locks, memory, I/O, permissions, a full disk): the file itself may
// be sound, so it stays where it is. Anything else SQLite reports about a regular file it could
// open (not a database, corrupt, unsupported format, a schema that is not ours) is the file's own.
bool isDamage(int rc) {
    switch (rc & 0xff) {
        case SQLITE_OK:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_FULL:
        case SQLITE_INTERRUPT:
        case SQLITE_PROTOCOL:
        case SQLITE_AUTH:
            return false;
        default:
            return true;
    }
}

// Non-blocking, so a FIFO that appeared after the type check cannot stall start-up.
bool canRead(const std::filesystem::path& p) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// What stands at p if it is there but is not a regular file (a symbolic link counts as what it
// points to); empty when p is a regular file, absent, or cannot be looked at.
std::string notRegular(const std::filesystem::path& p) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return {};
    if (S_ISLNK(st.st_mode) && ::stat(p.c_str(), &st) != 0) return "a broken symbolic link";
    if (S_ISREG(st.st_mode)) return {};
    if (S_ISDIR(st.st_mode)) return "a directory";
    if (S_ISFIFO(st.st_mode)) return "a named pipe";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    return "not a regular file";
}

bool pathExists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

// Never replaces an existing target; errno tells why it failed.
bool renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (portable::renameNoReplace(from.c_str(), to.c_str()) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // The file system cannot do it atomically; a small race is better than no move at all.
    if (pathExists(to)) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

std::filesystem::path withSuffix(const std::filesystem::path& p, std::string_view suffix) {
    std::filesystem::path out = p;
    out += std::string(suffix);
    return out;
}

// file: URI for a path, escaping everything but unreserved characters and slashes.
std::string fileUri(const std::filesystem::path& p) {
    const std::string abs = std::filesystem::absolute(p).string();
    std::string uri = "file:";
    for (unsigned char c : abs) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            uri += buf;
        }
    }
    return uri;
}

// Steps a constant statement to completion; returns the error text, empty on success.
std::string runConstant(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return {};
    std::string text = message ? message : errorText(db);
    sqlite3_free(message);
    return text;
}

}  // namespace

void SqliteSettingsBackend::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteSettingsBackend::SqliteSettingsBackend(std::filesystem::path file, Log& log, Clock clock)
    : file_(std::move(file)), log_(log), clock_(clock) {}

SqliteSettingsBackend::~SqliteSettingsBackend() {
    close();
}

std::string SqliteSettingsBackend::describe() const {
    return quoted(file_);
}

void SqliteSettingsBackend::close() {
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    upsert_.reset();
    erase_.reset();
    clear_.reset();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

BackendLoad SqliteSettingsBackend::load() {
    BackendLoad result;
    Attempt attempt = open(&result.values);
    if (attempt.outcome == Outcome::Broken) {
        result.values.clear();
        attempt = replaceBroken(attempt.reason);
    }
    if (attempt.outcome != Outcome::Open) {
        // Play with what the file holds even if it cannot take writes now; starting from
        // defaults would overwrite the player's progress once it can.
        result.values.clear();
        if (pathExists(file_) && nonRegularPart().empty()) readOnlyLoad(result.values);
        result.error = attempt.reason;
    }
    return result;
}

std::string SqliteSettingsBackend::nonRegularPart() const {
    if (std::string what = notRegular(file_); !what.empty()) return quoted(file_) + " is " + what;
    for (const char* side : SideSuffixes) {
        const std::filesystem::path p = withSuffix(file_, side);
        if (std::string what = notRegular(p); !what.empty()) return quoted(p) + " is " + what;
    }
    return {};
}

SqliteSettingsBackend::Attempt SqliteSettingsBackend::open(SettingsMap* values) {
    // SQLite would block for ever opening a FIFO and fail later on a directory or a device.
    if (std::string part = nonRegularPart(); !part.empty()) return {Outcome::Broken, part};
    const bool existed = pathExists(file_);
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK) {
        const std::string why = raw ? errorText(raw) : sqlite3_errstr(rc);
        if (existed && !canRead(file_)) return {Outcome::Broken, "no permission to read it"};
        return {Outcome::Unavailable, why};
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), BusyTimeoutMs);

    bool fresh = false;
    if (Attempt a = inspect(db.get(), fresh, values); a.outcome != Outcome::Open) return a;
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        // A header asking for a newer writer makes SQLite open a writable file read-only for
        // good; only a file we may not write is the surroundings' doing.
        if (::access(file_.c_str(), W_OK) == 0)
            return {Outcome::Broken, "its format is newer than this game can write"};
        return {Outcome::Unavailable, "the file is read-only"};
    }

    // NORMAL is crash-safe in WAL mode; save() checkpoints for durability across power loss.
    for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"}) {
        if (std::string error = runConstant(db.get(), pragma); !error.empty())
            return {isDamage(sqlite3_errcode(db.get())) ? Outcome::Broken : Outcome::Unavailable,
                    error};
    }
    if (fresh) {
        // Appended rather than concatenated with +: GCC 12 at -O2 warns falsely (-Warray-bounds)
        // about the moved temporary.
        std::string script = "BEGIN IMMEDIATE;";
        script += SettingsTableSql;
        script += ";"
                  "PRAGMA application_id=1129468756;"
                  "PRAGMA user_version=1;"
                  "COMMIT;";
        const std::string error = runConstant(db.get(), script.c_str());
        static_assert(ApplicationId == 1129468756);
        if (!error.empty()) {
            runConstant(db.get(), "ROLLBACK");
            return {Outcome::Unavailable, error};
        }
    }

    struct Prepared {
        Statement* statement;
        const char* sql;
    };
    const Prepared statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_,
         "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&erase_, "DELETE FROM settings WHERE key = ?1"},
        {&clear_, "DELETE FROM settings"},
    };
    for (const Prepared& p : statements) {
        sqlite3_stmt* statement = nullptr;
        if (const int rc = sqlite3_prepare_v3(db.get(), p.sql, -1, SQLITE_PREPARE_PERSISTENT,
                                              &statement, nullptr);
            rc != SQLITE_OK) {
            const std::string error = errorText(db.get());
            close();
            return {isDamage(rc) ? Outcome::Broken : Outcome::Unavailable, error};
        }
        p.statement->reset(statement);
    }
    db_ = db.release();
    return {Outcome::Open, {}};
}

SqliteSettingsBackend::Attempt SqliteSettingsBackend::inspect(sqlite3* db, bool& fresh,
                                                              SettingsMap* values) {
    const auto failed = [db](int rc) {
        return Attempt{isDamage(rc) ? Outcome::Broken : Outcome::Unavailable, errorText(db)};
    };
    const auto scalar = [db](const char* sql, int& rc) -> sqlite3_int64 {
        sqlite3_stmt* raw = nullptr;
        rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
        Statement statement(raw);
        if (rc != SQLITE_OK) return 0;
        rc = sqlite3_step(raw);
        if (rc != SQLITE_ROW) return 0;
        rc = SQLITE_OK;
        return sqlite3_column_int64(raw, 0);
    };

    {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &raw, nullptr);
        Statement check(raw);
        if (rc == SQLITE_OK) rc = sqlite3_step(raw);
        if (rc != SQLITE_ROW) return failed(rc);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        // The full check, not the quick one: that misses keys out of order, and with them a
        // key stored twice whose later value is never read back.
        if (!text || std::strcmp(text, "ok") != 0)
            return {Outcome::Broken, std::string("it is damaged (") + (text ? text : "") + ")"};
    }

    int rc = SQLITE_OK;
    const sqlite3_int64 applicationId = scalar("PRAGMA application_id", rc);
    if (rc != SQLITE_OK) return failed(rc);
    const sqlite3_int64 objects = scalar("SELECT count(*) FROM sqlite_master", rc);
    if (rc != SQLITE_OK) return failed(rc);
    if (applicationId != 0 && applicationId != ApplicationId)
        return {Outcome::Broken, "it belongs to another program"};

    fresh = objects == 0;
    if (fresh) return {Outcome::Open, {}};

    // Exactly the game's table and nothing beside it: a view, a table without the key, a
    // trigger or a constraint of another program would make every write fail.
    {
        sqlite3_stmt* raw = nullptr;
        rc = sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_master", -1, &raw, nullptr);
        Statement schema(raw);
        if (rc != SQLITE_OK) return failed(rc);
        int foreign = 0;
        bool ours = false;
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
            const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(raw, 1));
            const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(raw, 2));
            if (type && name && sql && std::strcmp(type, "table") == 0 &&
                std::strcmp(name, "settings") == 0 && std::strcmp(sql, SettingsTableSql) == 0)
                ours = true;
            else
                ++foreign;
        }
        if (rc != SQLITE_DONE) return failed(rc);
        if (!ours || foreign > 0) return {Outcome::Broken, "it has no settings table of this game"};
    }

    if (values) return readAll(db, *values);
    return {Outcome::Open, {}};
}

SqliteSettingsBackend::Attempt SqliteSettingsBackend::readAll(sqlite3* db, SettingsMap& values) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM settings", -1, &raw, nullptr);
    Statement select(raw);
    if (rc != SQLITE_OK)
        return {isDamage(rc) ? Outcome::Broken : Outcome::Unavailable, errorText(db)};

    int skipped = 0;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        if (!keyText) {
            ++skipped;
            continue;
        }
        std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
        const int storage = sqlite3_column_type(raw, 2);
        const auto type = static_cast<StoredType>(sqlite3_column_int(raw, 1));
        if (type == StoredType::Int && storage == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(raw, 2);
            if (v >= std::numeric_limits<std::int32_t>::min() &&
                v <= std::numeric_limits<std::int32_t>::max()) {
                values.insert_or_assign(std::move(key), static_cast<std::int32_t>(v));
                continue;
            }
        } else if (type == StoredType::Float &&
                   (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER ||
                    storage == SQLITE_NULL)) {
            // SQLite keeps NaN as NULL.
            const double v = storage == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN()
                                                    : sqlite3_column_double(raw, 2);
            if (!std::isfinite(v) || std::fabs(v) <= FLT_MAX) {
                values.insert_or_assign(std::move(key), static_cast<float>(v));
                continue;
            }
        } else if (type == StoredType::String && storage == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 2));
            values.insert_or_assign(
                std::move(key),
                std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(raw, 2))));
            continue;
        }
        ++skipped;
    }
    if (rc != SQLITE_DONE) {
        values.clear();
        return {isDamage(rc) ? Outcome::Broken : Outcome::Unavailable, errorText(db)};
    }
    if (skipped > 0)
        log_.warning("Ignored " + std::to_string(skipped) +
                     " unreadable entries in settings file " + quoted(file_) + ".");
    return {Outcome::Open, {}};
}

void SqliteSettingsBackend::readOnlyLoad(SettingsMap& values) {
    // Plain read-only first (sees an uncheckpointed journal); immutable when the folder does not
    // even allow the shared-memory index to be created.
    for (const bool immutable : {false, true}) {
        const std::string name = immutable ? fileUri(file_) + "?immutable=1" : file_.string();
        sqlite3* raw = nullptr;
        const int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
        const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
        Connection db(raw);
        if (rc != SQLITE_OK) continue;
        sqlite3_extended_result_codes(db.get(), 1);
        bool fresh = false;
        values.clear();
        if (inspect(db.get(), fresh, &values).outcome == Outcome::Open) return;
    }
    values.clear();
}

SqliteSettingsBackend::Attempt SqliteSettingsBackend::replaceBroken(const std::string& reason) {
    char stamp[32] = "unknown";
    const std::time_t now = std::chrono::system_clock::to_time_t(clock_());
    std::tm local{};
    if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);

    const std::string base = ".broken-" + std::string(stamp);
    for (int n = 1; n <= 1000; ++n) {
        const std::filesystem::path target =
            withSuffix(file_, n == 1 ? base : base + "-" + std::to_string(n));
        // The journal travels with its file, so every name must be free.
        const auto taken = [&target] {
            if (pathExists(target)) return true;
            for (const char* side : SideSuffixes)
                if (pathExists(withSuffix(target, side))) return true;
            return false;
        };
        if (taken()) continue;
        // Only a companion may be there (a directory where the journal should be).
        if (pathExists(file_) && !renameNoReplace(file_, target)) {
            if (errno == EEXIST) continue;
            return {Outcome::Unavailable, "it could not be read (" + reason +
                                              ") nor moved aside to " + quoted(target) + " (" +
                                              std::strerror(errno) + ")"};
        }
        // A stale journal next to a fresh file would be replayed into it.
        for (const char* side : SideSuffixes)
            if (pathExists(withSuffix(file_, side)))
                renameNoReplace(withSuffix(file_, side), withSuffix(target, side));
        log_.warning("Settings file " + quoted(file_) + " could not be read (" + reason +
                     "); moved it to " + quoted(target) + " and started with fresh settings.");
        Attempt fresh = open(nullptr);
        if (fresh.outcome == Outcome::Broken) fresh.outcome = Outcome::Unavailable;
        return fresh;
    }
    return {Outcome::Unavailable, "it could not be read (" + reason + ") nor moved aside"};
}

BackendResult SqliteSettingsBackend::write(const SettingsChanges& changes) {
    if (!db_) {
        Attempt attempt = open(nullptr);
        if (attempt.outcome == Outcome::Broken) attempt = replaceBroken(attempt.reason);
        if (attempt.outcome != Outcome::Open) return {attempt.reason};
    }

    const auto step = [this](sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        std::string error = rc == SQLITE_DONE ? std::string() : errorText(db_);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return error;
    };
    const auto fail = [&](const std::string& error) {
        if (!sqlite3_get_autocommit(db_)) step(rollback_.get());
        return BackendResult{error};
    };

    if (std::string error = step(begin_.get()); !error.empty()) return fail(error);
    if (changes.clearAll)
        if (std::string error = step(clear_.get()); !error.empty()) return fail(error);

    for (const auto& [key, value] : changes.keys) {
        sqlite3_stmt* statement = value ? upsert_.get() : erase_.get();
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            if (const auto* i = std::get_if<std::int32_t>(&*value)) {
                sqlite3_bind_int(statement, 2, static_cast<int>(StoredType::Int));
                sqlite3_bind_int(statement, 3, *i);
            } else if (const auto* f = std::get_if<float>(&*value)) {
                sqlite3_bind_int(statement, 2, static_cast<int>(StoredType::Float));
                sqlite3_bind_double(statement, 3, *f);
            } else {
                const auto& s = std::get<std::string>(*value);
                sqlite3_bind_int(statement, 2, static_cast<int>(StoredType::String));
                sqlite3_bind_text(statement, 3, s.data(), static_cast<int>(s.size()),
                                  SQLITE_STATIC);
            }
        }
        if (std::string error = step(statement); !error.empty()) return fail(error);
    }

    if (std::string error = step(commit_.get()); !error.empty()) return fail(error);
    ++writeCount_;
    unsynced_ = true;
    return {};
}

BackendResult SqliteSettingsBackend::sync() {
    if (!db_ || !unsynced_) return {};
    int logFrames = 0;
    int checkpointed = 0;
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames,
                                  &checkpointed) != SQLITE_OK)
        return {errorText(db_)};
    unsynced_ = false;
    return {};
}

}  // namespace engine
