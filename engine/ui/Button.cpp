/*
 * Works out whether a button can be clicked, clicks it from code and picks the look for its state.
 * click and currentLook both ask isInteractable, which joins the button's own flag with the canvas
 * groups above it, so a group switched off disables its buttons without touching them.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {

std::string_view describe(PressResult r) {
    switch (r) {
        case PressResult::Clicked:
            return "clicked";
        case PressResult::Inactive:
            return "the button is not shown";
        case PressResult::NotInteractable:
            return "the button is not interactable";
        case PressResult::Covered:
            return "another element lies on top of the button";
        case PressResult::Unreachable:
            return "nothing of the button takes pointers";
    }
    return "unknown";
}

void Button::awake() {
    if (!targetGraphic_) targetGraphic_ = gameObject().getComponent<Image>();
}

void Button::setTargetGraphic(Image* image) {
    targetGraphic_ = image;
}

void Button::onDisable() {
    pressed_ = false;
}

void Button::setInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
}

bool Button::isInteractable() const {
    return interactable_ && CanvasGroup::interactableAt(gameObject());
}

PressResult Button::click() {
    if (!isActiveAndEnabled() || !Canvas::shownAt(gameObject())) return PressResult::Inactive;
    if (!isInteractable()) return PressResult::NotInteractable;
    onClick.invoke();
    return PressResult::Clicked;
}

// Disabled outranks pressed, and pressed outranks focused. The order matters when a group above
// goes off during a press: pressed_ is still set, yet the disabled look shows.
const ButtonLook& Button::currentLook() const {
    if (!isInteractable()) return looks_.disabled;
    if (pressed_) return looks_.pressed;
    if (focused_) return looks_.focused;
    return looks_.normal;
}

}  // namespace engine
