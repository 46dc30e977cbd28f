#pragma once

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Full-screen blur streaking out from a centre, drawn by the window while this is enabled on
// the active camera's object.
class RadialBlur : public Component {
public:
    // 0 (none) to 1 (heavy).
    float strength() const { return strength_; }
    void setStrength(float s) { strength_ = std::isfinite(s) ? clamp01(s) : 0; }
    // In viewport units: (0, 0) bottom left, (1, 1) top right.
    Vec2 centre() const { return centre_; }
    void setCentre(Vec2 c) { centre_ = {clamp01(c.x), clamp01(c.y)}; }

private:
    float strength_ = 0.3f;
    Vec2 centre_{0.5f, 0.5f};
};

}  // namespace engine
