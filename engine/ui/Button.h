#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/ButtonLooks.h"
#include "engine/ui/ButtonRole.h"
#include "engine/ui/PressResult.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Image;

// A clickable UI element. The UI system clicks it when a pointer goes down and up on it.
class Button : public Component {
public:
    void awake() override;
    void onDisable() override;

    UiEvent<> onClick;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Interactable itself and under interactable canvas groups.
    bool isInteractable() const;

    // Calls the click handlers once, if a player could have clicked it now.
    PressResult click();
    // A pointer holds it down.
    bool pressed() const { return pressed_; }

    ButtonRole role() const { return role_; }
    void setRole(ButtonRole role) { role_ = role; }
    // The keyboard's focus is on it (the focus ring sets this).
    bool focused() const { return focused_; }

    // The graphic the looks apply to: the Image on the same object unless set.
    Image* targetGraphic() const { return targetGraphic_.get(); }
    void setTargetGraphic(Image* image);
    ButtonLooks& looks() { return looks_; }
    const ButtonLooks& looks() const { return looks_; }
    // The look for the state it is in now.
    const ButtonLook& currentLook() const;

private:
    friend class UiSystem;
    friend class FocusRing;
    void setPressed(bool on) { pressed_ = on; }
    void setFocused(bool on) { focused_ = on; }

    bool interactable_ = true;
    bool pressed_ = false;
    bool focused_ = false;
    ButtonRole role_ = ButtonRole::None;
    Handle<Image> targetGraphic_;
    ButtonLooks looks_;
};

}  // namespace engine
