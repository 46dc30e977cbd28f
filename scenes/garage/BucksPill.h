#pragma once

#include "engine/ui/UiBuilder.h"

namespace engine {
class Image;
}

namespace scenes {

// The Bucks balance in a pill with the Bucks' green sign, kept up to date by game::Coins.
// Room is left at its right end for a button (`buttonRoom` units wide).
engine::Image& bucksPill(engine::UiParent parent, const engine::UiPlace& place,
                         float buttonRoom = 0);

}  // namespace scenes
