/*
 * Stores the clicked button's level number through ConstantValues.
 */
#include "game/missions/LevelBtn.h"

#include "game/core/ConstantValues.h"

namespace game {

void LevelBtn::BtnClick() {
    ConstantValues::lvlset(lvlId);
}

}  // namespace game
