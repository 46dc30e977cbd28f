/*
 * Registers the engine's systems alone and returns null, keeping no object to tear down.
 */
#include "engine/core/EngineSystems.h"
#include "tests/support/LayerWorld.h"

namespace testing_support {

std::unique_ptr<LayerWorld> enterLayer(engine::Engine& engine) {
    engine::registerEngineSystems(engine);
    return nullptr;
}

}  // namespace testing_support
