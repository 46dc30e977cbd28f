#pragma once

#include <string>

#include "engine/core/Object.h"

namespace game {

class Btn_DailyReward;

// One calendar entry: its button, picture and coins.
struct DailyRewardData {
    engine::Handle<Btn_DailyReward> RewardBtn;
    std::string rewardSprite;
    int rewardCount = 0;
};

}  // namespace game
