/*
 * Checks the daily reward calendar and the screen that shows it against a simulated clock. A
 * fixture builds a fresh world for each test, sets the clock to a fixed morning and records the
 * day number handed to subscribers on a claim. The tests step the clock by whole days, claim, and
 * compare the result with the recorded days, or overwrite the stored values to see how the
 * calendar recovers from them. The screen test goes through the same calendar and reads back the
 * label texts and the button state.
 */
#include "packages/dailyrewards/DailyRewards.h"
#include "packages/dailyrewards/DailyRewardsScreen.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/ManualClock.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
struct Fixture {
    testing_support::TestWorld w;
    // Built from w, so w has to stay declared above it: members are initialised in declaration
    // order.
    dailyrewards::DailyRewards& rewards =
        w.object("DailyRewards").addComponent<dailyrewards::DailyRewards>();
    std::vector<int> claimed;
    Fixture() {
        // Ten in the morning is far from midnight, so claims without a clock step share a date and
        // a step of whole days lands on a later one.
        w.engine().simulatedClock()->set(
            *DateTime::fromParts(2026, 12, 23, 10, 0, 0, DateKind::Universal));
        rewards.subscribe([this](int day) { claimed.push_back(day); });
    }
    void days(double d) { w.engine().simulatedClock()->advanceSeconds(d * 86400); }
};
}  // namespace

TEST(DailyRewards, OneClaimPerDayAdvancingAndStartingOverAfterAMissedDay) {
    Fixture f;
    EXPECT_EQ(dailyrewards::DailyRewards::instance, &f.rewards);
    EXPECT_TRUE(f.rewards.claim());
    EXPECT_FALSE(f.rewards.claim());  // same day
    f.days(1);
    EXPECT_TRUE(f.rewards.claim());
    f.days(1);
    EXPECT_TRUE(f.rewards.claim());
    f.days(2);  // missed one
    EXPECT_TRUE(f.rewards.claim());
    // Claims on the 23rd, 24th and 25th give 1, 2 and 3. The clock then jumps to the 27th, so the
    // 26th is missed and the count restarts at 1. The refused second claim on the 23rd adds no
    // entry.
    EXPECT_EQ(f.claimed, (std::vector<int>{1, 2, 3, 1}));
}

// An engine torn down runs no destroy hooks; a later scene's listener once subscribed to the
// freed calendar through the stale instance.
TEST(DailyRewards, TheInstanceGoesWithItsWorld) {
    {
        Fixture f;
        ASSERT_EQ(dailyrewards::DailyRewards::instance, &f.rewards);
    }
    EXPECT_EQ(dailyrewards::DailyRewards::instance, nullptr);
}

TEST(DailyRewards, RewardOfADayWrapsAndUnreadableStoredDateStartsFresh) {
    Fixture f;
    EXPECT_EQ(f.rewards.GetReward(1)->reward, 100);
    // Day 8 gives the same 100 as day 1, and day 0, which lies before the first, still gets a
    // reward.
    EXPECT_EQ(f.rewards.GetReward(8)->reward, 100);
    EXPECT_EQ(f.rewards.GetReward(0)->reward, 100);
    EXPECT_EQ(f.rewards.GetReward(7)->unit, "coins");
    // Text that is no date counts as no earlier claim, so claiming is open and starts at day 1.
    f.w.engine().store().setString(dailyrewards::DailyRewards::LastClaimKey, "garbage");
    EXPECT_TRUE(f.rewards.canClaim());
    EXPECT_EQ(f.rewards.nextDay(), 1);
}

TEST(DailyRewards, UnsubscribedHandlerHearsNothing) {
    Fixture f;
    int heard = 0;
    const int id = f.rewards.subscribe([&](int) { ++heard; });
    f.rewards.unsubscribe(id);
    f.rewards.claim();
    EXPECT_EQ(heard, 0);
    // The fixture's own handler is still subscribed, which shows that the claim went through and
    // only the removed handler stayed silent.
    EXPECT_EQ(f.claimed.size(), 1u);
}

TEST(DailyRewards, StoredDayOutOfRangeGivesAUsableNextDay) {
    struct Case {
        int stored;
        int next;
    };
    // The largest int must stay as it is, since adding one would overflow; a negative day starts
    // over at 1.
    const Case cases[] = {{-5, 1},
                          {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Fixture f;
        // A real claim stores a valid date first, so one day later the run is unbroken and nextDay
        // depends on the stored day alone.
        ASSERT_TRUE(f.rewards.claim());
        f.w.engine().store().setInt(dailyrewards::DailyRewards::DayKey, c.stored);
        f.days(1);
        EXPECT_EQ(f.rewards.nextDay(), c.next);
        EXPECT_GE(f.rewards.GetReward(f.rewards.nextDay())->reward, 100);
    }
}

TEST(DailyRewardsScreen, OffersTheNextDayAndTakesPressesOnlyWhileThereIsOne) {
    Fixture f;
    engine::GameObject& o = f.w.object("Screen");
    // Kept inactive until the labels and the button are assigned, because the screen fills them
    // when it is enabled; no frame runs before the texts are read.
    o.setActive(false);
    auto& screen = o.addComponent<dailyrewards::DailyRewardsScreen>();
    screen.txtDay = &f.w.object("Day").addComponent<engine::TextLabel>();
    screen.txtReward = &f.w.object("Reward").addComponent<engine::TextLabel>();
    screen.btnClaim = &f.w.object("Claim").addComponent<engine::Button>();
    o.setActive(true);
    EXPECT_EQ(screen.txtDay->text(), "DAY 1");
    EXPECT_EQ(screen.txtReward->text(), "+100 coins");
    EXPECT_TRUE(screen.btnClaim->interactable());

    EXPECT_TRUE(screen.Claim());
    EXPECT_FALSE(screen.Claim());
    EXPECT_EQ(screen.txtReward->text(), "COME BACK TOMORROW");
    EXPECT_FALSE(screen.btnClaim->interactable());

    f.days(1);
    // Switching the screen off and on makes it read the calendar again after the date has changed.
    o.setActive(false);
    o.setActive(true);
    EXPECT_EQ(screen.txtDay->text(), "DAY 2");
    EXPECT_TRUE(screen.btnClaim->interactable());
}
