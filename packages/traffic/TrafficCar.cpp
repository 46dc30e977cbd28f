/*
 * Sets a car's cruising cap: NaN keeps the old one, negatives become zero.
 */
#include "packages/traffic/TrafficCar.h"

#include <cmath>

namespace traffic {

void TrafficCar::setMaxSpeed(float metresPerSecond) {
    if (std::isnan(metresPerSecond)) return;
    maxSpeed_ = metresPerSecond < 0 ? 0 : metresPerSecond;
}

}  // namespace traffic
