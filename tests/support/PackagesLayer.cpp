/*
 * Registers the engine's systems first, then the packages' systems, and returns null, keeping no
 * object to tear down.
 */
#include "engine/core/EngineSystems.h"
#include "packages/PackageSystems.h"
#include "tests/support/LayerWorld.h"

namespace testing_support {

std::unique_ptr<LayerWorld> enterLayer(engine::Engine& engine) {
    engine::registerEngineSystems(engine);
    packages::registerPackageSystems(engine);
    return nullptr;
}

}  // namespace testing_support
