#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace game {

// A cutscene hook: showing its object runs the start list, hiding it the end list, each time
// (the same as TimeLineEvent, under the name the cutscene objects use).
class CutsceneEvent : public engine::Component {
public:
    engine::UiEvent<> startEvent;
    engine::UiEvent<> endEvent;

    void onEnable() override { startEvent.invoke(); }
    void onDisable() override { endEvent.invoke(); }
};

}  // namespace game
