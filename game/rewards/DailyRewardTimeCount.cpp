#include "game/rewards/DailyRewardTimeCount.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "game/rewards/DailyReward.h"
#include "game/rewards/RewardDates.h"

namespace game {

void DailyRewardTimeCount::onEnable() {
    if (!panel_DailyReward) return;
    if (isLowDevice && isLowDevice()) {
        gameObject().setActive(false);
        return;
    }
    claimedDate = RewardDates::midnightAfter(engine(), 1);
}

void DailyRewardTimeCount::update() {
    if (!panel_DailyReward || !txtTimeCount) return;
    if (!panel_DailyReward->IsRewardCollected()) {
        txtTimeCount->setText("00:00:00");
        return;
    }
    // Once the panel has moved into a later day, a claim there counts to that day's midnight.
    const engine::DateTime& day = panel_DailyReward->decidedOn();
    if (day >= claimedDate) claimedDate = day.addDays(1);
    RemainingTimeForNextDay();
}

void DailyRewardTimeCount::RemainingTimeForNextDay() {
    const engine::TimeSpan span = RewardDates::until(engine(), claimedDate);
    // Past the midnight it counted to, zeros until the panel moves into the new day.
    if (span.totalHours() < 25) txtTimeCount->setText(RewardDates::hoursMinutesSeconds(span));
}

}  // namespace game
