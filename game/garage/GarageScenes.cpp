/*
 * Takes the scene as a pointer to a SceneNames member, so the name can be read from the manager's
 * own set or, without a manager, from a default-constructed one.
 */
#include "game/garage/GarageScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/core/GameManager.h"

namespace game {

void loadGarageScene(engine::Engine& engine, std::string SceneNames::*target) {
    if (GameManager* gm = GameManager::Instance) {
        gm->PreviousScene = engine.scenes().activeIndex();
        gm->LoadScene(gm->scene.*target);
    } else {
        engine.scenes().load(SceneNames{}.*target);
    }
}

}  // namespace game
