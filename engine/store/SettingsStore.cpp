/*
 * Answers reads from values_ and records each real change in pending_ as well, where a key keeps
 * only its latest change. flush, save and the destructor pass pending_ to the backend through
 * writePending, which empties it only on success. save then syncs too. failing_ spans a run of
 * failures, so the first is logged, the rest are silent and the next successful write reports
 * recovery.
 */
#include "engine/store/SettingsStore.h"

#include "engine/core/Log.h"
#include "engine/core/Portable.h"
#include "engine/store/MemorySettingsBackend.h"
#include "engine/store/SqliteSettingsBackend.h"

namespace engine {

namespace {

// Bitwise for floats so that NaN counts as unchanged and -0 as a change.
bool sameValue(const SettingValue& a, const SettingValue& b) {
    // Int 1 over float 1 is a change, because the getters go by the stored type.
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a))
        return portable::bitCast<std::uint32_t>(*f) == portable::bitCast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::inMemory(Log& log) {
    return std::make_unique<SettingsStore>(std::make_unique<MemorySettingsBackend>(), log);
}

std::unique_ptr<SettingsStore> SettingsStore::openFile(const std::filesystem::path& file,
                                                       Log& log) {
    return std::make_unique<SettingsStore>(std::make_unique<SqliteSettingsBackend>(file, log), log);
}

SettingsStore::SettingsStore(std::unique_ptr<SettingsBackend> backend, Log& log)
    : backend_(std::move(backend)), log_(log) {
    BackendLoad loaded = backend_->load();
    values_ = std::move(loaded.values);
    if (!loaded.error.empty()) {
        log_.warning("Could not open settings file " + backend_->describe() + ": " + loaded.error +
                     ". Settings are kept in memory and saved once the file can be written.");
        // Set here so that failed writes after a failed load add no second warning, and the first
        // good one is announced.
        failing_ = true;
    }
}

SettingsStore::~SettingsStore() {
    // Writes without syncing; call save first when the data must be durable.
    if (hasUnsavedChanges()) writePending();
}

int SettingsStore::getInt(std::string_view key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const auto* v = std::get_if<std::int32_t>(&it->second);
    return v ? *v : def;
}

float SettingsStore::getFloat(std::string_view key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string SettingsStore::getString(std::string_view key, std::string_view def) const {
    auto it = values_.find(key);
    if (it != values_.end())
        if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(def);
}

void SettingsStore::setInt(std::string_view key, int value) {
    set(key, static_cast<std::int32_t>(value));
}
void SettingsStore::setFloat(std::string_view key, float value) {
    set(key, value);
}
void SettingsStore::setString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

void SettingsStore::set(std::string_view key, SettingValue value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Scripts rewrite the same value every frame; that must not cost a disk write.
        if (sameValue(it->second, value)) return;
        // Copied, not moved, because pending_ needs the value below.
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    // Replaces an earlier entry for the key, even a deletion, so deleting and then setting it
    // sends just the new value.
    pending_.keys.insert_or_assign(std::string(key), std::move(value));
}

bool SettingsStore::hasKey(std::string_view key) const {
    return values_.contains(key);
}

void SettingsStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    // The empty entry tells the backend to erase the key. It replaces a value set since the last
    // write, which then never goes out.
    pending_.keys.insert_or_assign(std::string(key), std::nullopt);
}

void SettingsStore::deleteAll() {
    // Even on an empty cache: a file that could not be read at start may still hold values.
    values_.clear();
    // Earlier key changes are pointless once everything is wiped. Those made after this call
    // collect in keys again, and the backend applies them after the wipe.
    pending_.keys.clear();
    pending_.clearAll = true;
}

void SettingsStore::flush() {
    if (hasUnsavedChanges()) writePending();
}

void SettingsStore::save() {
    // writePending has already reported the failure, and the changes stay pending.
    if (hasUnsavedChanges() && !writePending()) return;
    // Runs even with nothing pending, since earlier flushes wrote without syncing.
    BackendResult synced = backend_->sync();
    // A good sync counts as well, so saving pending changes raises writesDone_ by 2: once in
    // writePending, once here.
    if (!synced.ok())
        reportFailure(synced.error);
    else
        ++writesDone_;
}

bool SettingsStore::writePending() {
    BackendResult written = backend_->write(pending_);
    if (!written.ok()) {
        reportFailure(written.error);
        return false;
    }
    pending_.clear();
    ++writesDone_;
    reportSuccess();
    return true;
}

void SettingsStore::reportFailure(const std::string& error) {
    if (failing_) return;
    failing_ = true;
    log_.warning("Could not save settings to " + backend_->describe() + ": " + error +
                 ". Changes are kept in memory and saved at the next chance.");
}

void SettingsStore::reportSuccess() {
    if (!failing_) return;
    failing_ = false;
    log_.info("Settings saved to " + backend_->describe() + " again.");
}

}  // namespace engine
