/*
 * Activates the linked object from start; an unset handle is skipped.
 */
#include "game/core/GameOn.h"

#include "engine/core/GameObject.h"

namespace game {

void GameOn::start() {
    if (Game) Game->setActive(true);
}

}  // namespace game
