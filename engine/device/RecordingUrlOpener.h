#pragma once

#include <string>
#include <vector>

#include "engine/device/UrlOpener.h"

namespace engine {

// Keeps the addresses instead of opening them: tests and headless runs.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool open(std::string_view url) override;

    const std::vector<std::string>& opened() const { return opened_; }
    void clear() { opened_.clear(); }
    // What open() answers, to try the browser failing.
    void setSucceeds(bool succeeds) { succeeds_ = succeeds; }

private:
    std::vector<std::string> opened_;
    bool succeeds_ = true;
};

}  // namespace engine
