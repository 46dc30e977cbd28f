#pragma once

#include "engine/core/Component.h"

namespace game {

// On a UI element of the main menu's garage view: a finger on the element does not also turn
// the garage camera. Its drag comes back half a second after the finger lifts.
class CameraInputBlocker : public engine::Component {
public:
    static constexpr float ReleaseDelay = 0.5f;

    void onPointerDown(const engine::PointerEvent& e) override;
    void onPointerUp(const engine::PointerEvent& e) override;
    void DelayInputs();
};

}  // namespace game
