#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class LevelBtn;

// The level grid: builds one button per frame when the panel opens, playable or locked by the
// stored level progress at that moment. A new opening first removes the buttons of the last
// one, so the grid never holds a level twice.
class LvlSelction : public engine::Component {
public:
    int levelCount = 10;
    engine::Prefab btnPrefeb;
    engine::Handle<engine::GameObject> btnPar;
    std::vector<engine::Handle<LevelBtn>> listBtn;
    engine::Handle<LevelBtn> tempBtn;

    void onEnable() override;
    void onDisable() override;

    engine::Routine SpawnBtns();

private:
    engine::RoutineHandle spawning_;
    std::vector<engine::Handle<engine::GameObject>> made_;
};

}  // namespace game
