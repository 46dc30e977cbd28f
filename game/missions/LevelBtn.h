#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class TextLabel;
}  // namespace engine

namespace game {

// One button of the level grid. Its press is bound to BtnClick in the template; whatever else
// the press opens is bound there too.
class LevelBtn : public engine::Component {
public:
    int lvlId = 0;
    engine::Handle<engine::TextLabel> lvltxt;
    engine::Handle<engine::GameObject> lvlLockimg;
    engine::Handle<engine::Button> btn;

    // Stores this level as the level progress.
    void BtnClick();
};

}  // namespace game
