#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace dailyrewards {
class DailyRewards;
}

namespace game {

// Adds what the daily-rewards package pays on each claim to a stored running total
// ("MY_REWARD_KEY"), while this script is enabled: a claim made while it is off adds nothing.
class IntegrationDailyRewards : public engine::Component {
public:
    void onEnable() override;
    void onDisable() override;

    void OnClaimPrizeDailyRewards(int day);

private:
    engine::Handle<dailyrewards::DailyRewards> package_;  // the one subscribed to
    int subscription_ = 0;
};

}  // namespace game
