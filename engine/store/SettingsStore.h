#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/store/SettingsBackend.h"

namespace engine {

class Log;

// The game's persistent key-value settings: 32-bit ints, 32-bit floats and strings by key.
// Every value lives in an in-memory cache; changes reach the backend in one transaction at
// flush (once per frame) or save (pause, quit). A failing backend never costs a value: the
// changes stay pending and are retried at the next flush, and the failure is logged once.
class SettingsStore {
public:
    static std::unique_ptr<SettingsStore> inMemory(Log& log);
    // Opens or creates an SQLite store file. A file that cannot be read is moved aside and a
    // fresh store is used; a file that cannot be written keeps the values in memory.
    static std::unique_ptr<SettingsStore> openFile(const std::filesystem::path& file, Log& log);

    // Loads every value from the backend at once.
    SettingsStore(std::unique_ptr<SettingsBackend> backend, Log& log);
    // Writes what is still pending.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // A key that is absent or holds another type yields the default.
    int getInt(std::string_view key, int def = 0) const;
    float getFloat(std::string_view key, float def = 0) const;
    std::string getString(std::string_view key, std::string_view def = "") const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    // Every value held now, by key (a recording starts with them).
    const SettingsMap& values() const { return values_; }
    void deleteKey(std::string_view key);
    void deleteAll();

    // Writes this frame's changes; does nothing at all when nothing changed.
    void flush();
    // Writes the pending changes and makes everything written durable.
    void save();
    bool hasUnsavedChanges() const { return !pending_.empty(); }
    // Grows with every write the backend took (flush or save): a mirror of the file (the
    // browser's IndexedDB) copies it when this moves.
    std::uint64_t writesDone() const { return writesDone_; }

    SettingsBackend& backend() { return *backend_; }

private:
    void set(std::string_view key, SettingValue value);
    bool writePending();
    void reportFailure(const std::string& error);
    void reportSuccess();

    std::unique_ptr<SettingsBackend> backend_;
    Log& log_;
    SettingsMap values_;
    SettingsChanges pending_;
    std::uint64_t writesDone_ = 0;
    bool failing_ = false;  // a failure was logged and no write has succeeded since
};

}  // namespace engine
