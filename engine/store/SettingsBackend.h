#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

using SettingValue = std::variant<std::int32_t, float, std::string>;
using SettingsMap = std::map<std::string, SettingValue, std::less<>>;

// What a store has changed since its last successful write. A key mapped to nothing was
// deleted; clearAll wipes the stored set before the key changes are applied.
struct SettingsChanges {
    bool clearAll = false;
    std::map<std::string, std::optional<SettingValue>, std::less<>> keys;

    bool empty() const { return !clearAll && keys.empty(); }
    void clear() {
        clearAll = false;
        keys.clear();
    }
};

// Empty error means success; otherwise it says what went wrong, for the log.
struct BackendResult {
    std::string error;
    bool ok() const { return error.empty(); }
};

struct BackendLoad {
    SettingsMap values;
    // Set when the backend cannot be written for now; values then holds whatever could be read.
    std::string error;
};

// Where a SettingsStore keeps its values between runs. Backends never throw.
class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;

    // Called once, when the store is created.
    virtual BackendLoad load() = 0;
    // Applies the changes in one transaction: all of them or none.
    virtual BackendResult write(const SettingsChanges& changes) = 0;
    // Makes what was written so far survive a power loss.
    virtual BackendResult sync() { return {}; }
    // Names the backend in log lines (a file path, or "memory").
    virtual std::string describe() const = 0;
};

}  // namespace engine
