#pragma once

#include <string>
#include <vector>

#include "engine/device/UrlOpener.h"

namespace engine {

// Starts `program url` (xdg-open by default) as a child process, from an argument vector, never
// through a shell. Children are reaped without blocking once a frame (poll), on later calls and
// at destruction; one still running then is left to finish on its own.
class SpawnUrlOpener final : public UrlOpener {
public:
    explicit SpawnUrlOpener(std::string program = "xdg-open");
    ~SpawnUrlOpener() override;
    SpawnUrlOpener(const SpawnUrlOpener&) = delete;
    SpawnUrlOpener& operator=(const SpawnUrlOpener&) = delete;

    bool open(std::string_view url) override;
    void poll() override;
    // Children started and not yet seen to finish.
    size_t runningChildren();

private:
    void reapFinished();

    std::string program_;
    std::vector<int> children_;  // process ids
};

}  // namespace engine
