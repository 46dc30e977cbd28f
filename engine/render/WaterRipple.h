#pragma once

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Full-screen underwater wobble, drawn by the window while this is enabled on the active
// camera's object.
class WaterRipple : public Component {
public:
    // Displacement as a fraction of the screen, 0 to 1.
    float strength() const { return strength_; }
    void setStrength(float s) { strength_ = std::isfinite(s) ? clamp01(s) : 0; }
    // Waves across the screen.
    float frequency() const { return frequency_; }
    void setFrequency(float f) { frequency_ = std::isfinite(f) && f > 0 ? f : 0; }

private:
    float strength_ = 0.02f;
    float frequency_ = 8;
};

}  // namespace engine
