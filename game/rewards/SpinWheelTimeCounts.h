#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/text/DateTime.h"

namespace engine {
class TextLabel;
}

namespace game {

// The spin wheel's countdown to the next local midnight, the next free spin.
class SpinWheelTimeCounts : public engine::Component {
public:
    engine::Handle<engine::TextLabel> txtTimeCount;
    engine::DateTime claimedDate;

    void onEnable() override;
    void update() override;
    void RemainingTimeForNextDay();
};

}  // namespace game
