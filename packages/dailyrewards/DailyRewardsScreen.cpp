/*
 * Shows the reward calendar's state and passes claims on to it. Enabling and claiming both end in
 * refresh(), which reads everything again from the shared DailyRewards instance and keeps no state
 * here. Without an instance the button is disabled and a fixed text appears.
 */
#include "packages/dailyrewards/DailyRewardsScreen.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "packages/dailyrewards/DailyRewards.h"

namespace dailyrewards {

namespace {
void say(const engine::Handle<engine::TextLabel>& label, const std::string& text) {
    if (label) label->setText(text);
}
}  // namespace

void DailyRewardsScreen::onEnable() {
    refresh();
}

bool DailyRewardsScreen::Claim() {
    DailyRewards* calendar = DailyRewards::instance;
    const bool claimed = calendar && calendar->claim();
    // Runs after a refused claim too, so the button and labels catch up with the calendar.
    refresh();
    return claimed;
}

void DailyRewardsScreen::refresh() {
    const DailyRewards* calendar = DailyRewards::instance;
    const bool open = calendar && calendar->canClaim();
    if (btnClaim) btnClaim->setInteractable(open);
    if (!calendar) {
        say(txtDay, "");
        say(txtReward, "NO BONUS TODAY");
        return;
    }
    // Once today's reward is taken this is still the day just claimed, so the number changes only
    // tomorrow.
    const int day = calendar->nextDay();
    say(txtDay, "DAY " + std::to_string(day));
    const auto reward = calendar->GetReward(day);
    if (!open)
        say(txtReward, "COME BACK TOMORROW");
    else if (reward)
        say(txtReward, "+" + std::to_string(reward->reward) + " " + reward->unit);
    else
        say(txtReward, "");
}

}  // namespace dailyrewards
