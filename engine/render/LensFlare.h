#pragma once

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A glow drawn around the object's position, as bright as `brightness`.
class LensFlare : public Component {
public:
    float brightness() const { return brightness_; }
    void setBrightness(float b) { brightness_ = std::isfinite(b) && b > 0 ? b : 0; }
    Color colour() const { return colour_; }
    void setColour(Color c) { colour_ = c; }

    void publishReadings(Readings& readings) const override;

private:
    float brightness_ = 1;
    Color colour_ = Color::white();
};

}  // namespace engine
