/*
 * Swaps two objects to mirror a press. Pointer events, disabling and the per-frame check all go
 * through look(), which keeps the two opposite and remembers the state update() tests.
 */
#include "game/util/UIColorChnage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

void UIColorChnage::onPointerDown(const engine::PointerEvent&) {
    look(takesPresses());
}

void UIColorChnage::onPointerUp(const engine::PointerEvent&) {
    look(false);
}

void UIColorChnage::onDisable() {
    look(false);
}

void UIColorChnage::update() {
    if (pressed_ && !takesPresses()) look(false);
}

// The button may sit on a parent; with none found, presses count as taken.
bool UIColorChnage::takesPresses() const {
    const auto* button = gameObject().getComponentInParent<engine::Button>();
    return !button || button->isInteractable();
}

void UIColorChnage::look(bool pressed) {
    pressed_ = pressed;
    if (pressedBtn) pressedBtn->setActive(pressed);
    if (noramlBtn) noramlBtn->setActive(!pressed);
}

}  // namespace game
