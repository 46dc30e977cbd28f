#include "game/rewards/SpinWheelTimeCounts.h"

#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/TextLabel.h"
#include "game/core/StoredKeys.h"
#include "game/rewards/RewardDates.h"

namespace game {

void SpinWheelTimeCounts::onEnable() {
    claimedDate = RewardDates::midnightAfter(engine(), 1);
}

void SpinWheelTimeCounts::update() {
    if (!txtTimeCount) return;
    // The stored flag, so the label holds without a wheel.
    if (StoredKeys::SpinWheelCollected.readInt(engine().store()) == 1)
        RemainingTimeForNextDay();
    else
        txtTimeCount->setText("00:00:00");
}

void SpinWheelTimeCounts::RemainingTimeForNextDay() {
    // Past midnight it shows zeros: the wheel decides the new day when it is shown again.
    const engine::TimeSpan span = RewardDates::until(engine(), claimedDate);
    if (span.totalHours() < 25) txtTimeCount->setText(RewardDates::hoursMinutesSeconds(span));
}

}  // namespace game
