/*
 * Drives two reward components in a simulated world: one hides a list of objects while its own
 * object is active, the other adds daily claims to an integer in the settings store. The fixture
 * puts the calendar and the listener on separate objects, so either can be switched off alone.
 * Each claim moves the simulated clock on, and results are read back from the store and the log of
 * the same world.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/ManualClock.h"
#include "engine/store/SettingsStore.h"
#include "engine/text/DateTime.h"
#include "game/core/StoredKeys.h"
#include "game/rewards/IntegrationDailyRewards.h"
#include "game/rewards/doubleCoinReward.h"
#include "packages/dailyrewards/DailyRewards.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;

TEST(doubleCoinReward, HidesWhatIsBehindWhileShownAndShowsAllOfItAgain) {
    testing_support::TestWorld w;
    GameObject& menu = w.object("Menu");
    GameObject& alreadyHidden = w.object("Hint");
    // Starts hidden, yet is expected active at the end: closing the popup activates what is listed
    // rather than restoring the earlier state.
    alreadyHidden.setActive(false);
    GameObject& gone = w.object("Gone");
    GameObject& popup = w.object("Popup");
    // Inactive until the list is filled, so that the later activation is the one that hides the
    // objects.
    popup.setActive(false);
    auto& clear = popup.addComponent<game::doubleCoinReward>();
    clear.allObjects = {&menu, &alreadyHidden, &gone};

    popup.setActive(true);
    EXPECT_FALSE(menu.activeSelf());
    EXPECT_FALSE(alreadyHidden.activeSelf());
    w.engine().destroyImmediate(gone);  // a listed object destroyed meanwhile is passed over
    popup.setActive(false);
    EXPECT_TRUE(menu.activeSelf());
    EXPECT_TRUE(alreadyHidden.activeSelf());
}

class Bonus : public ::testing::Test {
protected:
    Bonus() {
        // Fixes the start at 10:00 universal time, so the days claimed do not depend on the
        // machine's date.
        w.engine().simulatedClock()->set(*engine::DateTime::fromParts(
            2026, 12, 23, 10, 0, 0, engine::DateKind::Universal));
        calendar = &w.object("DailyRewards").addComponent<dailyrewards::DailyRewards>();
        listener = &w.object("Bonus").addComponent<game::IntegrationDailyRewards>();
    }
    // Claims the next day's reward, a calendar day after the last claim.
    void claimNextDay() {
        // A failed assertion returns from this helper only; the calling test carries on.
        ASSERT_TRUE(calendar->claim());
        w.engine().simulatedClock()->advanceSeconds(86400);
    }
    // The fallback of -1 tells a missing key apart from a stored 0.
    int total() { return w.engine().store().getInt("MY_REWARD_KEY", -1); }

    testing_support::TestWorld w;
    dailyrewards::DailyRewards* calendar = nullptr;
    game::IntegrationDailyRewards* listener = nullptr;
};

TEST_F(Bonus, EachClaimAddsItsAmountToTheStoredTotalAtOnce) {
    calendar->rewards = {{"coins", 100}, {"coins", 50}};
    EXPECT_FALSE(w.engine().store().hasKey("MY_REWARD_KEY"));
    claimNextDay();
    EXPECT_FALSE(w.engine().store().hasUnsavedChanges());  // written to storage, not at frame end
    claimNextDay();
    EXPECT_EQ(total(), 150);
    EXPECT_TRUE(w.log().contains("coins"));
    EXPECT_TRUE(w.log().contains("50"));
}

TEST_F(Bonus, OnlyClaimsMadeWhileItIsEnabledCount) {
    calendar->rewards = {{"coins", 100}};
    // The calendar sits on another object, so the claim still succeeds and only the adding is
    // missed.
    listener->gameObject().setActive(false);
    claimNextDay();
    EXPECT_FALSE(w.engine().store().hasKey("MY_REWARD_KEY"));
    listener->gameObject().setActive(true);
    listener->gameObject().setActive(false);
    listener->gameObject().setActive(true);  // enabled again: heard once, not twice
    // The total must be 100: the first claim went unheard, and a listener registered twice would
    // give 200. The single entry is paid again on the second day.
    claimNextDay();
    EXPECT_EQ(total(), 100);
}

TEST_F(Bonus, AMissingRewardIsSkippedWithAWarningAndTheTotalHeldInRange) {
    struct Case {
        std::vector<dailyrewards::Reward> calendar;
        int stored, expected;
        bool warns;
    };
    const int top = std::numeric_limits<int>::max();
    // With nothing to pay, the claim succeeds and 70 stays. Adding 500 to 100 below the maximum
    // stops at the maximum, and taking 500 from one above the minimum stops at the minimum.
    const Case cases[] = {
        {{}, 70, 70, true},
        {{{"coins", 500}}, top - 100, top, false},
        {{{"coins", -500}}, std::numeric_limits<int>::min() + 1, std::numeric_limits<int>::min(), false},
    };
    for (const Case& c : cases) {
        // The cases share one world, so the first case's warning must not be found by the later
        // ones.
        w.log().clearEntries();
        calendar->rewards = c.calendar;
        w.engine().store().setInt("MY_REWARD_KEY", c.stored);
        claimNextDay();
        EXPECT_EQ(total(), c.expected) << c.stored;
        EXPECT_EQ(w.log().contains("no reward for day"), c.warns) << c.stored;
    }
}

// Ties two separate definitions together: changing a key in the package or in the table alone
// fails here.
TEST(IntegrationDailyRewards, ThePackagesKeysAreInTheGamesTable) {
    EXPECT_EQ(game::StoredKeys::DailyRewardsPackageLastClaim.text,
              dailyrewards::DailyRewards::LastClaimKey);
    EXPECT_EQ(game::StoredKeys::DailyRewardsPackageDay.text, dailyrewards::DailyRewards::DayKey);
}

TEST(IntegrationDailyRewards, WithoutThePackageInTheSceneNothingHappens) {
    testing_support::TestWorld w;
    GameObject& o = w.object("Bonus");
    o.addComponent<game::IntegrationDailyRewards>();
    // Switching off and on again covers both registering and unregistering with no calendar to be
    // found.
    o.setActive(false);
    o.setActive(true);
    w.frame();
    EXPECT_FALSE(w.engine().store().hasKey("MY_REWARD_KEY"));
}

}  // namespace
