#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/text/DateTime.h"

namespace engine {
class TextLabel;
}

namespace game {

class DailyReward;

// The main menu's countdown to the next local midnight once today's entry is claimed.
class DailyRewardTimeCount : public engine::Component {
public:
    engine::Handle<engine::TextLabel> txtTimeCount;
    engine::DateTime claimedDate;

    // The main menu's daily reward panel; without one the label does nothing.
    engine::Handle<DailyReward> panel_DailyReward;
    // The main menu's low-end flag: such devices show no countdown.
    std::function<bool()> isLowDevice;

    void onEnable() override;
    void update() override;
    void RemainingTimeForNextDay();
};

}  // namespace game
