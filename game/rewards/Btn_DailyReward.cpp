/*
 * Draws one calendar entry in one of three looks and keeps a locked entry's countdown current. The
 * calendar panel fills in the date and the countdown switch, then calls the method for the state;
 * each of those hands setState() a full set of flags, so nothing of an earlier look stays behind.
 * A press goes back to the panel, which decides whether it pays.
 */
#include "game/rewards/Btn_DailyReward.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/gameplay/Visibility.h"
#include "game/rewards/DailyReward.h"
#include "game/rewards/RewardDates.h"

namespace game {

void Btn_DailyReward::update() {
    if (canShowTime) RemainingTimeForNextDay();
}

void Btn_DailyReward::Btn_Claimed() {
    if (panel_DailyReward) panel_DailyReward->Btn_Claim();
}

void Btn_DailyReward::setState(bool simple, bool highlight, bool claimed, bool countdown,
                               bool black, bool interactable) {
    show(simpleImage, simple);
    show(highlightImage, highlight);
    show(claimedObj, claimed);
    showObjectOf(txtTimeCount, countdown);
    show(blackLayer, black);
    if (btn) btn->setInteractable(interactable);
}

void Btn_DailyReward::RewardClaimed() {
    setState(true, false, true, false, true, false);
}

void Btn_DailyReward::CanClaimReward() {
    setState(false, true, false, false, false, true);
}

void Btn_DailyReward::LockedReward() {
    setState(true, false, false, true, false, false);
    // Writes the countdown at once, so the label does not show an old text until the next update.
    RemainingTimeForNextDay();
}

void Btn_DailyReward::RemainingTimeForNextDay() {
    if (!txtTimeCount) return;
    engine::Engine& e = engine();
    // Hours or days by the wall clock, so the entry that opens at the next midnight counts
    // hours even on a 25-hour day.
    const engine::TimeSpan wall = claimedDate - e.device().localNow();
    if (wall.totalHours() < 24) {
        txtTimeCount->setText(RewardDates::hoursMinutesSeconds(RewardDates::until(e, claimedDate)));
        return;
    }
    // A part of a day counts as a whole one: 30 hours are 1.25 days and read as 2.
    const int days = static_cast<int>(std::ceil(static_cast<float>(wall.totalDays())));
    txtTimeCount->setText(" " + std::to_string(days) + " DAYS LEFT");
}

}  // namespace game
