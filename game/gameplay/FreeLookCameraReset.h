#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace camrig {
class OrbitCamera;
class OrbitInputProvider;
}  // namespace camrig

namespace game {

// Turns an orbit camera back to its front view over a second, with the player's drag off
// meanwhile.
class FreeLookCameraReset : public engine::Component {
public:
    static constexpr float TurnSeconds = 1;

    engine::Handle<camrig::OrbitInputProvider> inputProvider;
    engine::Handle<camrig::OrbitCamera> freeLookCamera;
    float cameraFrontViewValue = 0.5f;

    void SetCamtoFront();
    engine::Routine RotateCameraToFront(float duration);
    // Hidden mid-turn (the showroom closed): the turns end at the front and the drag comes
    // back, instead of staying off for good.
    void onDisable() override;

private:
    void finish();

    int turning_ = 0;
};

}  // namespace game
