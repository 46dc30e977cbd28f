#pragma once

#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;
class Engine;

// The cameras that are enabled on active objects, in the order they became so.
class CameraRegistry : public EngineSystem {
public:
    CameraRegistry() = default;
    // The engine's registry, adopted on first use.
    static constexpr std::string_view SystemName = "CameraRegistry";
    // The one registered with the engine; never made on first use.
    static CameraRegistry& of(Engine& engine);

    // The highest depth wins; between equals the one enabled last, so switching to a camera by
    // showing it works without touching depths. None when no camera is on.
    Camera* activeCamera() const;
    // Enabled cameras, oldest first.
    std::vector<Camera*> cameras() const;

private:
    friend class Camera;
    void add(Camera& camera);
    void remove(Camera& camera);

    std::vector<Handle<Camera>> cameras_;
};

}  // namespace engine
