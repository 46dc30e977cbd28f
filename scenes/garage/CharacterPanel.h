#pragma once

#include "engine/ui/UiBuilder.h"

namespace engine {
class GameObject;
}

namespace game {
class GarageCarSelection;
}

namespace scenes {

// The character screen's panel ("CarSelectionPanel"): the way home, the list of characters
// with their markers, the stats card and the buy, test-drive and drive buttons, all wired to
// `screen`. The focus button to the masks is left to the mask screen.
engine::GameObject& buildCharacterPanel(engine::UiParent parent, game::GarageCarSelection& screen);

}  // namespace scenes
