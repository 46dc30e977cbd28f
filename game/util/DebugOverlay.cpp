/*
 * Binds DebugPlus to this engine while the overlay lives, and toggles the frame-rate object by
 * key.
 */
#include "game/util/DebugOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "game/util/DebugPlus.h"

namespace game {

void DebugOverlay::awake() {
    DebugPlus::bindWhile(engine(), lifeToken());
}

void DebugOverlay::onDestroy() {
    // Leaves the binding alone if another engine has taken it since.
    if (DebugPlus::bound() == &engine()) DebugPlus::bind(nullptr);
}

void DebugOverlay::update() {
    if (frameRate && engine().input().keyDown(toggleKey))
        frameRate->setActive(!frameRate->activeSelf());
}

}  // namespace game
