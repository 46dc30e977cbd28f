/*
 * Passes ProfileInput the key that the player's name is stored under.
 */
#include "game/menus/TextInputHandlerName.h"

#include "game/core/StoredKeys.h"

namespace game {

TextInputHandlerName::TextInputHandlerName() : ProfileInput(StoredKeys::PlayerName.text) {}

}  // namespace game
