/*
 * Reports the flare's current brightness to the readings under "brightness".
 */
#include "engine/render/LensFlare.h"

#include "engine/core/Readings.h"

namespace engine {

void LensFlare::publishReadings(Readings& readings) const {
    readings.add("brightness", brightness_);
}

}  // namespace engine
