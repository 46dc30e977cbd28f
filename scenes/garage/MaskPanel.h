#pragma once

#include "engine/ui/UiBuilder.h"

namespace engine {
class GameObject;
}

namespace game {
class MaskSelection;
}

namespace scenes {

// The mask screen's panel ("MaskSelectionPanel", hidden until the camera arrives at the mask
// stand): the way home, the two arrows (the screen binds them itself) and the buy, test-drive
// and drive buttons, wired to `screen`.
engine::GameObject& buildMaskPanel(engine::UiParent parent, game::MaskSelection& screen);

}  // namespace scenes
