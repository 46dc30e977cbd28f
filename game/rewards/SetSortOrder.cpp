/*
 * Writes the component's layer number into its object's canvas, if there is one.
 */
#include "game/rewards/SetSortOrder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace game {

void SetSortOrder::apply() {
    if (engine::Canvas* canvas = gameObject().getComponent<engine::Canvas>())
        canvas->setSortOrder(layerID);
}

}  // namespace game
