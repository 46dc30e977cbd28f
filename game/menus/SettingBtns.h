#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// An option button of the settings panel: one look while its option is chosen, another while
// it is not.
class SettingBtns : public engine::Component {
public:
    engine::Handle<engine::GameObject> selected;
    engine::Handle<engine::GameObject> unSelected;

    void show(bool chosen);
};

}  // namespace game
