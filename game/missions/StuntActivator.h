#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine

namespace game {

// The ramp button of the driving screen: a press stands the scene's one ramp at the driven
// car's ramp mount for 5 s. The count may go below zero; at zero and below the label offers an
// ad, and presses still place ramps.
class StuntActivator : public engine::Component {
public:
    // The first one created; cleared when it goes, so a reload never leaves it dangling.
    static StuntActivator* Instance;

    static constexpr float RampSeconds = 5;

    bool StuntActivated = false;
    bool AllowRampButton = false;
    engine::Handle<engine::GameObject> RampButton;
    engine::Handle<engine::GameObject> InstantiatedRamp;
    engine::Handle<engine::TextLabel> RampCounterText;
    int remainingRamp = 3;

    ~StuntActivator() override;

    void awake() override;
    void onDestroy() override;

    void SpawnRamp();
    engine::Routine RampDelay();
    void UpdateCounterText();
};

}  // namespace game
