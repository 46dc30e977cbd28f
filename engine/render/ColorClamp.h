#pragma once

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Full-screen colour grade that squeezes every channel into [minimum, maximum]; the water
// effect uses it to tint the view. Drawn by the window while enabled on the active camera's
// object.
class ColorClamp : public Component {
public:
    Color minimum() const { return min_; }
    Color maximum() const { return max_; }
    // Per channel, the lower of the two bounds is the minimum.
    void setRange(Color minimum, Color maximum) {
        min_ = {std::min(minimum.r, maximum.r), std::min(minimum.g, maximum.g),
                std::min(minimum.b, maximum.b), std::min(minimum.a, maximum.a)};
        max_ = {std::max(minimum.r, maximum.r), std::max(minimum.g, maximum.g),
                std::max(minimum.b, maximum.b), std::max(minimum.a, maximum.a)};
    }
    // What a pixel of colour `c` becomes.
    Color apply(Color c) const {
        return {clampf(c.r, min_.r, max_.r), clampf(c.g, min_.g, max_.g),
                clampf(c.b, min_.b, max_.b), c.a};
    }

private:
    Color min_{0, 0, 0, 1};
    Color max_{1, 1, 1, 1};
};

}  // namespace engine
