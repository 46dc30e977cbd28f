#pragma once

#include <memory>
#include <utility>

#include "engine/store/MemorySettingsBackend.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/TestWorld.h"

namespace game_tests {

// A run of the game whose store starts with what an earlier run left on disk.
inline std::unique_ptr<testing_support::TestWorld> launch(engine::SettingsMap stored = {}) {
    auto world = std::make_unique<testing_support::TestWorld>();
    world->engine().setStore(std::make_unique<engine::SettingsStore>(
        std::make_unique<engine::MemorySettingsBackend>(std::move(stored)), world->log()));
    return world;
}

// Quits the run and returns what reached the disk.
inline engine::SettingsMap quit(testing_support::TestWorld& world) {
    world.engine().quit();
    auto& backend = dynamic_cast<engine::MemorySettingsBackend&>(world.engine().store().backend());
    return backend.stored();
}

}  // namespace game_tests
