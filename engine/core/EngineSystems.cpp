#include "engine/core/EngineSystems.h"

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/ControlBindings.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/CameraRegistry.h"
#include "engine/render/DebugLines.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void registerEngineSystems(Engine& engine) {
    // Phase 1: the debug lines whose time is up go before this frame draws new ones.
    engine.adoptSystem(std::make_unique<DebugLines>(engine));
    // Phase 1. Voices advance by the last frame's time before this frame's presses start
    // sounds, so a sound is heard from its first sample; then the UI routes the pointer events,
    // and whatever reads a control after it (the packages' touch collector) sees this frame's
    // presses.
    engine.adoptSystem(std::make_unique<AudioSystem>());
    engine.adoptSystem(std::make_unique<UiSystem>(engine));
    // Phase 2: each fixed step moves the 3D world, then the 2D one (the spin wheel's pointer).
    engine.adoptSystem(std::make_unique<Physics3D>(engine));
    engine.adoptSystem(std::make_unique<Physics2D>(engine));
    // Phase 5.
    engine.adoptSystem(std::make_unique<TweenManager>(&engine.log()));
    // No part in the frame: the cameras the renderer chooses from.
    engine.adoptSystem(std::make_unique<CameraRegistry>());
    // No part in the frame: which keys and pad buttons hold which of the game's actions.
    engine.adoptSystem(std::make_unique<ControlBindings>());
}

}  // namespace engine
