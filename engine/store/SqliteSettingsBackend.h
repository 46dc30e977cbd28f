#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/SettingsBackend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Log;

// Settings in one SQLite file (WAL journal, one table of key, type, value). A file that cannot
// be read is moved aside under a time-stamped name, never deleted, and a fresh file takes its
// place. While the file cannot be written, writes fail and are retried by the store; the
// connection is (re)opened on the next write.
class SqliteSettingsBackend final : public SettingsBackend {
public:
    using Clock = std::chrono::system_clock::time_point (*)();

    SqliteSettingsBackend(std::filesystem::path file, Log& log,
                          Clock clock = &std::chrono::system_clock::now);
    ~SqliteSettingsBackend() override;
    SqliteSettingsBackend(const SqliteSettingsBackend&) = delete;
    SqliteSettingsBackend& operator=(const SqliteSettingsBackend&) = delete;

    BackendLoad load() override;
    BackendResult write(const SettingsChanges& changes) override;
    BackendResult sync() override;
    std::string describe() const override;

    bool isOpen() const { return db_ != nullptr; }
    // Number of committed write transactions.
    int writeCount() const { return writeCount_; }

private:
    enum class Outcome { Open, Broken, Unavailable };
    struct Attempt {
        Outcome outcome;
        std::string reason;
    };
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    Attempt open(SettingsMap* values);
    Attempt replaceBroken(const std::string& reason);
    void readOnlyLoad(SettingsMap& values);
    // Names the part of the store (the file or a companion) that is there but not a regular
    // file; empty when there is none.
    std::string nonRegularPart() const;
    Attempt inspect(sqlite3* db, bool& fresh, SettingsMap* values);
    Attempt readAll(sqlite3* db, SettingsMap& values);
    void close();

    std::filesystem::path file_;
    Log& log_;
    Clock clock_;
    sqlite3* db_ = nullptr;
    Statement begin_, commit_, rollback_, upsert_, erase_, clear_;
    bool unsynced_ = false;
    int writeCount_ = 0;
};

}  // namespace engine
