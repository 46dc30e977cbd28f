/*
 * Decides on activation whether the highlight particles show, and reports the values kept between
 * drives.
 */
#include "game/gameplay/DummyCar.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Readings.h"
#include "engine/device/Device.h"

namespace game {

void DummyCar::onEnable() {
    if (!Particals) return;
    // Both conditions must hold: a device reporting 3999 MB hides the particles even when
    // canShowParticals is true.
    const bool roomy = engine().device().systemMemoryMb() >= ParticlesFromMemoryMb;
    Particals->setActive(roomy && canShowParticals);
}

}  // namespace game

namespace game {

void DummyCar::publishReadings(engine::Readings& readings) const {
    readings.add("template", carId);
    readings.add("fuel", fuelCount);
    readings.add("health", carHealth);
}

}  // namespace game
