#pragma once

#include "engine/core/TypeTag.h"

namespace engine {

class Engine;
class Scene;

// A service that takes part in the frame: input routing, physics, tweens, audio, rendering.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Phase 1, after input is read.
    virtual void beginFrame(Engine&) {}
    // Phase 2, after the fixed updates of one step: step the world and report contacts.
    virtual void fixedStep(Engine&, float /*dt*/) {}
    // Phase 5.
    virtual void animate(Engine&) {}
    // Phase 7, when there is a window.
    virtual void render(Engine&) {}
    // After the frame's destroyed objects are gone.
    virtual void endFrame(Engine&) {}
    virtual void sceneUnloading(Engine&, Scene&) {}
    virtual void sceneLoaded(Engine&, Scene&) {}

private:
    friend class Engine;
    TypeTag systemType_ = nullptr;  // the class it was adopted as
};

}  // namespace engine
