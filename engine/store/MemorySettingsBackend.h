#pragma once

#include <string>

#include "engine/store/SettingsBackend.h"

namespace engine {

// Keeps the "stored" values in memory: for tests and for runs that must leave no file behind.
class MemorySettingsBackend final : public SettingsBackend {
public:
    MemorySettingsBackend() = default;
    explicit MemorySettingsBackend(SettingsMap stored) : stored_(std::move(stored)) {}

    BackendLoad load() override;
    BackendResult write(const SettingsChanges& changes) override;
    std::string describe() const override { return "memory"; }

    const SettingsMap& stored() const { return stored_; }
    // Number of successful write transactions.
    int writeCount() const { return writeCount_; }
    // Makes every later write fail with this error until called with an empty text.
    void failWrites(std::string error) { failure_ = std::move(error); }

private:
    SettingsMap stored_;
    std::string failure_;
    int writeCount_ = 0;
};

}  // namespace engine
