#pragma once

#include <memory>

namespace engine {
class Engine;
}

namespace testing_support {

// What a test world has beyond a bare engine, by the layer its test program tests: that layer's
// systems and below, and whatever the layer binds to the engine. Made once the engine is, gone
// before it.
class LayerWorld {
public:
    virtual ~LayerWorld() = default;
};

// Each layer's support library defines this once (EngineLayer.cpp, PackagesLayer.cpp,
// GameLayer.cpp); a test program links exactly one of them.
std::unique_ptr<LayerWorld> enterLayer(engine::Engine& engine);

}  // namespace testing_support
