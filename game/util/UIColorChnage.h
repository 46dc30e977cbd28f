#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// A button's pressed look: held down it shows `pressedBtn` instead of `noramlBtn`. A button that
// takes no presses (not interactable) keeps its normal look.
class UIColorChnage : public engine::Component {
public:
    engine::Handle<engine::GameObject> noramlBtn;
    engine::Handle<engine::GameObject> pressedBtn;

    void onPointerDown(const engine::PointerEvent&) override;
    void onPointerUp(const engine::PointerEvent&) override;
    // A button hidden while held never hears its pointer go up: it would come back pressed.
    void onDisable() override;
    // A button made not interactable while held lets go of its look at once.
    void update() override;

private:
    void look(bool pressed);
    bool takesPresses() const;

    bool pressed_ = false;
};

}  // namespace game
