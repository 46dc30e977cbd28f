/*
 * Listens to the daily-rewards package while enabled and adds each claimed day's reward to a
 * stored integer. Enabling remembers the package and the subscription number, disabling needs both
 * to unsubscribe, and the claim handler looks the reward up in that same package.
 */
#include "game/rewards/IntegrationDailyRewards.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/core/StoredKeys.h"
#include "packages/dailyrewards/DailyRewards.h"

namespace game {

void IntegrationDailyRewards::onEnable() {
    dailyrewards::DailyRewards* package = dailyrewards::DailyRewards::instance;
    if (!package) return;  // a scene without the package: nothing to hear
    // The callback holds a handle and tests it first, so a claim arriving after this component is
    // gone does nothing.
    const engine::Handle<IntegrationDailyRewards> self(this);
    subscription_ = package->subscribe([self](int day) {
        if (self) self->OnClaimPrizeDailyRewards(day);
    });
    package_ = package;
}

void IntegrationDailyRewards::onDisable() {
    if (dailyrewards::DailyRewards* package = package_.get()) package->unsubscribe(subscription_);
    package_ = nullptr;
    subscription_ = 0;
}

void IntegrationDailyRewards::OnClaimPrizeDailyRewards(int day) {
    const dailyrewards::DailyRewards* package = package_.get();
    const auto reward = package ? package->GetReward(day) : std::nullopt;
    engine::Log& log = engine().log();
    if (!reward) {
        log.warning("IntegrationDailyRewards: no reward for day " + std::to_string(day) +
                    "; nothing added");
        return;
    }
    log.info(reward->unit);
    log.info(std::to_string(reward->reward));
    engine::SettingsStore& store = engine().store();
    const auto key = StoredKeys::MyRewardKey.text;
    // Held at the ends of the int range, as every stored sum of the game is.
    const long long total = static_cast<long long>(store.getInt(key, 0)) + reward->reward;
    // The sum was taken in 64 bits, so 2147483000 plus 1000 is stored as 2147483647 instead of
    // overflowing.
    store.setInt(key, static_cast<int>(std::clamp<long long>(
                          total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    store.save();
}

}  // namespace game
