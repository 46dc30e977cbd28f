#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class LensFlare;
}

namespace game {

// A flare whose brightness pulses between two ends without end while it is shown.
class FlayerFadeAnim : public engine::Component {
public:
    bool startWithFadeIn = true;
    engine::Handle<engine::LensFlare> flare;
    float minBrightness = 0;
    float maxBrightness = 1;
    float fadeDuration = 1;  // seconds per fade
    engine::TweenHandle _fadeSequence;

    void onEnable() override;
    void onDisable() override;

    void InitializeTween();
    // Each call flips between paused and playing; the argument does not choose.
    void SetPaused(bool paused);
};

}  // namespace game
