#include "packages/vehicle/PedalButton.h"

#include "engine/core/Engine.h"

namespace vehicle {

void PedalButton::onEnable() { TouchInputs::of(engine()).registerControl(*this); }

void PedalButton::onDisable() {
    // A finger still on the button when it hides must not leave the pedal down.
    held_ = false;
    TouchInputs::of(engine()).unregisterControl(*this);
}

}  // namespace vehicle
