/*
 * Activates one linked object when this component awakes; an unset link is skipped.
 */
#include "game/util/SceneDataEnabel.h"

#include "engine/core/GameObject.h"

namespace game {

void SceneDataEnabel::awake() {
    if (sceneData) sceneData->setActive(true);
}

}  // namespace game
