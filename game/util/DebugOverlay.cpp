#include "game/util/DebugOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"

namespace game {

void DebugOverlay::update() {
    if (frameRate && engine().input().keyDown(toggleKey))
        frameRate->setActive(!frameRate->activeSelf());
}

}  // namespace game
