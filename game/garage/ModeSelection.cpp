/*
 * Two button handlers that each ask for a garage scene through a SceneNames member and then play
 * the click.
 */
#include "game/garage/ModeSelection.h"

#include "game/garage/GamePlaySoundManager.h"
#include "game/garage/GarageScenes.h"

namespace game {

void ModeSelection::BackBtn() {
    loadGarageScene(engine(), &SceneNames::MainMenu);
    GamePlaySoundManager::click();
}

void ModeSelection::ModeSelectionBtn() {
    loadGarageScene(engine(), &SceneNames::CarSelection);
    GamePlaySoundManager::click();
}

}  // namespace game
