#pragma once

#include "engine/ui/UiBuilder.h"

namespace game {
class GarageCarSelection;
}

namespace scenes {

// The garage's Bucks pill with its free-Bucks button and the pop-ups under "AdPannel": the
// video offer, the reward given, no video ready and not enough Bucks, wired to `screen`. The
// mask screen shares them.
void buildGaragePopups(engine::UiParent canvas, game::GarageCarSelection& screen);

}  // namespace scenes
