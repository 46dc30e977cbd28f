/*
 * Activates the continue button on request, if one is set.
 */
#include "game/util/ContinueActive.h"

#include "engine/core/GameObject.h"

namespace game {

void ContinueActive::ContinueOn() {
    if (ContinueBtn) ContinueBtn->setActive(true);
}

}  // namespace game
