#include "game/gameplay/CameraInputBlocker.h"

#include "game/menus/MainMenu.h"

namespace game {

void CameraInputBlocker::onPointerDown(const engine::PointerEvent&) {
    // A release a moment ago must not give the drag back under this press.
    cancelInvoke("DelayInputs");
    if (MainMenu* menu = MainMenu::instance) menu->setGarageInput(false);
}

void CameraInputBlocker::onPointerUp(const engine::PointerEvent&) {
    invokeAfter("DelayInputs", ReleaseDelay, [this] { DelayInputs(); });
}

void CameraInputBlocker::DelayInputs() {
    if (MainMenu* menu = MainMenu::instance) menu->setGarageInput(true);
}

}  // namespace game
