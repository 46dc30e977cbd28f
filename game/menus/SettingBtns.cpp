/*
 * Swaps the button's two looks; either object may be left unset.
 */
#include "game/menus/SettingBtns.h"

#include "engine/core/GameObject.h"

namespace game {

void SettingBtns::show(bool chosen) {
    if (unSelected) unSelected->setActive(!chosen);
    if (selected) selected->setActive(chosen);
}

}  // namespace game
