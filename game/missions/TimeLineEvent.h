#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace game {

// A cutscene hook: showing its object runs the start list, hiding it the end list, each time.
class TimeLineEvent : public engine::Component {
public:
    engine::UiEvent<> startEvnet;
    engine::UiEvent<> endEvnet;

    void onEnable() override { startEvnet.invoke(); }
    void onDisable() override { endEvnet.invoke(); }
};

}  // namespace game
