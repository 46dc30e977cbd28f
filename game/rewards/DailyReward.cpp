/*
 * Decides which calendar entry is on offer today, draws the entries to match and pays a claim. The
 * settings store holds the progress: the date last begun, the entry begun on it, the entry last
 * collected and a collected flag. CheckDay() turns these into currentDay, and UpdateUI() passes
 * the result on to the buttons. A claim writes the flag and the index, from which CheckDay() moves
 * on at the next new day. The five-times bonus is paid later, when the ad answers.
 */
#include "game/rewards/DailyReward.h"

#include <climits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/AdManager.h"
#include "game/core/ConstantValues.h"
#include "game/core/SoundManager.h"
#include "game/gameplay/Visibility.h"
#include "game/rewards/Btn_DailyReward.h"
#include "game/rewards/RewardDates.h"

namespace game {

void DailyReward::onEnable() {
    refresh();
}

void DailyReward::update() {
    // Left open past midnight, the panel moves into the new day by itself.
    if (engine().device().localNow().date() > decidedOn_) refresh();
}

void DailyReward::refresh() {
    // The day has to be decided first: UpdateUI() compares the entries with currentDay and reads
    // the collected flag, and CheckDay() may change both.
    CheckDay();
    UpdateUI();
}

void DailyReward::CheckDay() {
    engine::Engine& e = engine();
    engine::SettingsStore& store = e.store();
    // Set ahead of the early returns, because update() compares it with today's date and would
    // otherwise refresh again on each frame.
    decidedOn_ = e.device().localNow().date();
    const std::optional<engine::DateTime> stored = RewardDates::readStored(e, lastClaimedDateKey);
    if (!stored) {
        // No date, or one that cannot be read: the calendar starts here.
        currentDay = 0;
        RewardDates::storeNow(e, lastClaimedDateKey);
        store.setInt(dayBegunKey, currentDay);
        return;
    }
    const int prev = inCalendar(StoredKeys::DailyRewardPrevDay.readInt(store));
    if (!RewardDates::isNewDay(e, *stored)) {
        // The same day (or a clock set back): the entry this day began with, when it is known.
        currentDay = store.hasKey(dayBegunKey)
                         ? inCalendar(StoredKeys::DailyRewardDayBegun.readInt(store))
                         : prev;
        return;
    }
    // Counts from the entry last collected, not from the days gone by: with entry 2 collected
    // last, entry 3 is offered, and offered again on later days until it is claimed.
    currentDay = prev + 1;
    // With seven entries, a last claim of entry 6 gives 7, past the last index 6, so the calendar
    // starts over at 0.
    if (currentDay > entryCount() - 1) {
        store.setInt(prevCollectedDayKey, 0);
        currentDay = 0;
    }
    // The flag still tells of the earlier day's claim; left at 1, it would show the new entry as
    // claimed and make Btn_Claim() refuse it.
    store.setInt(isRewardCollectedKey, 0);
    // From here on, refreshes today take the same-day branch above. Without the new date, a
    // refresh after a claim would move on to the next entry and offer it the same day.
    RewardDates::storeNow(e, lastClaimedDateKey);
    store.setInt(dayBegunKey, currentDay);
}

void DailyReward::UpdateUI() {
    // Counted afresh at every refresh, the claim's too: locked entries open i - currentDay days on.
    dateInc = 1;
    const bool collected = IsRewardCollected();
    for (int i = 0; i < entryCount(); ++i) {
        const DailyRewardData& entry = dailyrewardBtns[static_cast<std::size_t>(i)];
        Btn_DailyReward* b = entry.RewardBtn.get();
        if (!b) continue;
        if (b->cashImage) b->cashImage->setSprite(entry.rewardSprite);
        if (b->txtDayCount) b->txtDayCount->setText("DAY " + std::to_string(i + 1));
        if (b->txtRewardCount)
            b->txtRewardCount->setText(std::to_string(entry.rewardCount) + " CASH");
        if (i < currentDay) {
            b->canShowTime = false;
            b->RewardClaimed();
        } else if (i > currentDay) {
            // The date must be in place before LockedReward(), which prints the countdown from it
            // straight away.
            b->claimedDate = RewardDates::midnightAfter(engine(), dateInc++);
            b->canShowTime = true;
            b->LockedReward();
        } else {
            b->canShowTime = false;
            if (collected)
                b->RewardClaimed();
            else
                b->CanClaimReward();
        }
    }
}

void DailyReward::Btn_Claim() {
    // A claimed entry never pays again, whatever calls this.
    if (IsRewardCollected() || currentDay < 0 || currentDay >= entryCount()) return;
    const DailyRewardData& entry = dailyrewardBtns[static_cast<std::size_t>(currentDay)];
    if (rewardImage) rewardImage->setSprite(entry.rewardSprite);
    show(panelDailyReward, false);
    show(panelReward, true);
    if (rewardText)
        rewardText->setText("Congratulations, you win <color=#ff6c00>" +
                            std::to_string(entry.rewardCount) + " </color>");
    engine::SettingsStore& store = engine().store();
    // Both values are stored before UpdateUI() runs, since it reads the flag back to turn today's
    // entry from claimable to claimed.
    store.setInt(isRewardCollectedKey, 1);
    store.setInt(prevCollectedDayKey, currentDay);
    ConstantValues::Coins_Add(entry.rewardCount);
    if (Update_Coins) Update_Coins();
    // The new number makes an ad answer still due for an earlier claim fail its check in
    // Btn_5X_Reward().
    ++claims_;
    canDoubleAdd = true;
    UpdateUI();
    if (SoundManager::instance) SoundManager::instance->Sound_Play_Once(SoundName::Unlock_Item);
}

bool DailyReward::IsRewardCollected() const {
    // Only a stored 1 counts as collected.
    return StoredKeys::DailyRewardCollected.readInt(engine().store()) == 1;
}

void DailyReward::Btn_CloseRewardPanel() {
    if (Btn_soundClick) Btn_soundClick();
    show(panelReward, false);
    show(panelDailyReward, true);
}

void DailyReward::Btn_5X_Reward() {
    // canDoubleAdd starts out true, so it is the claim count that refuses a bonus before the first
    // claim.
    if (!canDoubleAdd || claims_ == 0 || !AdManager::instance) return;
    // The answer pays four more times the entry of the claim that asked, once.
    const engine::Handle<DailyReward> self(this);
    const int claim = claims_;
    const int amount = dailyrewardBtns[static_cast<std::size_t>(currentDay)].rewardCount;
    AdManager::instance->ShowRewradedAd([self, claim, amount] {
        if (!self || self->claims_ != claim || !self->canDoubleAdd) return;
        // Cleared before the coins are added, so a second answer for the same claim pays nothing.
        self->canDoubleAdd = false;
        if (self->Btn_Open_DailyReward) self->Btn_Open_DailyReward();
        // The claim itself has paid once: for a reward of 500 this adds 2000, 2500 in all. The
        // product is formed in 64 bits and capped, as four times a large reward would overflow an
        // int.
        const long long extra = 4LL * amount;
        ConstantValues::Coins_Add(static_cast<int>(extra > INT_MAX ? INT_MAX : extra));
        if (self->Update_Coins) self->Update_Coins();
        show(self->panelReward, false);
        show(self->panelDailyReward, true);
    });
}

}  // namespace game
