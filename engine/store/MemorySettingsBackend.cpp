/*
 * Applies change sets to a map in memory and hands back that map on load.
 */
#include "engine/store/MemorySettingsBackend.h"

namespace engine {

BackendLoad MemorySettingsBackend::load() {
    return {stored_, {}};
}

BackendResult MemorySettingsBackend::write(const SettingsChanges& changes) {
    // Tested before any change, so a refused write leaves values and count untouched.
    if (!failure_.empty()) return {failure_};
    if (changes.clearAll) stored_.clear();
    for (const auto& [key, value] : changes.keys) {
        if (value)
            stored_.insert_or_assign(key, *value);
        else
            stored_.erase(key);
    }
    ++writeCount_;
    return {};
}

}  // namespace engine
