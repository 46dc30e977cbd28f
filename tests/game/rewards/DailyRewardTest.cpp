/*
 * A seven-entry reward calendar is shown on chosen dates and checked for which entry is claimed,
 * claimable or locked, what a claim pays and what the countdowns read. The tests steer it through
 * the settings store, which holds the last date and entry, and through the device's clock, zone
 * and region. Showing the panel with open() makes it compare the stored date with the local day
 * and move on by at most one entry. The menu's countdown label reads from the same panel and
 * starts running only once the day's entry is claimed. Since state lives in the store, tests that
 * loop over cases clear or overwrite it at the start of a round.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/StoredKeys.h"
#include "game/rewards/Btn_DailyReward.h"
#include "game/rewards/DailyReward.h"
#include "game/rewards/DailyRewardTimeCount.h"
#include "tests/game/rewards/RewardsRig.h"

namespace game {
namespace {

using engine::GameObject;
using engine::TextLabel;

constexpr int Entries = 7;
// Gives each entry its own amount, from 105 for entry 0 to 705 for entry 6, so paying the wrong
// entry shows up in the coin count.
int amountOf(int entry) {
    return 100 * (entry + 1) + 5;
}

// A calendar of seven entries and the main menu's countdown label, shown by `open()`.
class CalendarTest : public ::testing::Test {
protected:
    CalendarTest() {
        // The root goes inactive before the panel is added, so the panel is not shown while its
        // fields and entries are still being filled in. Its first showing is left to open().
        root.setActive(false);
        panel = &root.addComponent<DailyReward>();
        panel->panelDailyReward = engine::Handle<GameObject>(&rig.w.object("calendar", &root));
        panel->panelReward = engine::Handle<GameObject>(&rig.w.object("popup", &root));
        panel->panelReward->setActive(false);
        panel->rewardText =
            engine::Handle<TextLabel>(&rig.w.object("text", &root).addComponent<TextLabel>());
        for (int i = 0; i < Entries; ++i) {
            GameObject& o =
                rig.w.object("DAY " + std::to_string(i + 1), panel->panelDailyReward.get());
            auto& b = o.addComponent<Btn_DailyReward>();
            auto part = [&](const char* name) {
                return engine::Handle<GameObject>(&rig.w.object(name, &o));
            };
            b.simpleImage = part("simple");
            b.claimedObj = part("claimed");
            b.highlightImage = part("highlight");
            b.blackLayer = part("black");
            b.btn = engine::Handle<engine::Button>(&o.addComponent<engine::Button>());
            b.txtDayCount =
                engine::Handle<TextLabel>(&rig.w.object("day", &o).addComponent<TextLabel>());
            b.txtRewardCount =
                engine::Handle<TextLabel>(&rig.w.object("cash", &o).addComponent<TextLabel>());
            b.txtTimeCount =
                engine::Handle<TextLabel>(&rig.w.object("time", &o).addComponent<TextLabel>());
            b.panel_DailyReward = engine::Handle<DailyReward>(panel);
            // Entries are added in calendar order. Their position in this list is the zero-based
            // index kept in the store, while the label shows that index plus one.
            panel->dailyrewardBtns.push_back(
                {engine::Handle<Btn_DailyReward>(&b), "coins", amountOf(i)});
        }
        panel->Update_Coins = [this] { ++coinUpdates; };
        GameObject& labelObject = rig.w.object("countdown");
        labelObject.setActive(false);
        label = &labelObject.addComponent<DailyRewardTimeCount>();
        label->txtTimeCount = engine::Handle<TextLabel>(&labelObject.addComponent<TextLabel>());
        label->panel_DailyReward = engine::Handle<DailyReward>(panel);
    }

    void open() {
        // Switching off first makes each call a fresh showing, even when the panel is already
        // visible. The panel is enabled before the label that refers to it, and the closing frame
        // lets the countdown texts update, which is why they read slightly less than the full
        // time.
        root.setActive(false);
        root.setActive(true);
        label->gameObject().setActive(false);
        label->gameObject().setActive(true);
        rig.w.frame();
    }
    Btn_DailyReward& entry(int i) {
        return *panel->dailyrewardBtns[static_cast<std::size_t>(i)].RewardBtn;
    }
    std::string state(int i) {
        Btn_DailyReward& b = entry(i);
        // Each look needs two signs to agree, and exactly one look may hold. An entry that is
        // claimed but can still be pressed with its highlight on adds up to 2, and one with no
        // complete look adds up to 0; both come back as "mixed" and fail the comparison.
        const bool claimed = b.claimedObj->activeSelf() && b.blackLayer->activeSelf();
        const bool claimable = b.highlightImage->activeSelf() && b.btn->interactable();
        const bool locked = b.txtTimeCount->gameObject().activeSelf() && !b.btn->interactable();
        return claimed + claimable + locked != 1 ? "mixed"
               : claimed                         ? "claimed"
               : claimable                       ? "claimable"
                                                 : "locked";
    }
    std::vector<std::string> states() {
        std::vector<std::string> s;
        for (int i = 0; i < Entries; ++i) s.push_back(state(i));
        return s;
    }
    // The player claimed `entry` on the day before the clock's.
    void claimedYesterday(int entryIndex) {
        engine::SettingsStore& store = rig.w.engine().store();
        // The date is written in the format of the device's own region, because the panel reads it
        // back in that format and treats other text as no date.
        store.setString(DailyReward::lastClaimedDateKey,
                        rig.localNow().addDays(-1).format(rig.w.engine().device().region()));
        // The entry is stored as a zero-based index, so passing 2 means that "DAY 3" was claimed
        // and entry 3 is next.
        store.setInt(DailyReward::prevCollectedDayKey, entryIndex);
        store.setInt(DailyReward::isRewardCollectedKey, 1);
    }
    engine::SettingsStore& store() { return rig.w.engine().store(); }
    std::string labelText() { return label->txtTimeCount->text(); }

    testing_support::RewardsRig rig;
    // This initialiser uses rig, so rig has to stay declared above it; members are initialised in
    // order of declaration.
    GameObject& root = rig.w.object("panel_DailyReward");
    DailyReward* panel = nullptr;
    DailyRewardTimeCount* label = nullptr;
    int coinUpdates = 0;
};

TEST_F(CalendarTest, FirstShowingOffersDayOneAndCountsDownToTheOthers) {
    rig.setLocal(2026, 3, 10, 12, 0, 0);
    open();
    EXPECT_EQ(states(), (std::vector<std::string>{"claimable", "locked", "locked", "locked",
                                                  "locked", "locked", "locked"}));
    EXPECT_EQ(entry(0).txtDayCount->text(), "DAY 1");
    EXPECT_EQ(entry(6).txtDayCount->text(), "DAY 7");
    EXPECT_EQ(entry(2).txtRewardCount->text(), "305 CASH");
    EXPECT_EQ(entry(1).txtTimeCount->text(), "11 H: 59 M:59S");  // one frame has passed
    // Entries beyond tomorrow show whole days equal to their distance from today's entry, so entry
    // 2 reads 2 and entry 3 reads 3. The entry for tomorrow counts hours, minutes and seconds to
    // midnight.
    EXPECT_EQ(entry(2).txtTimeCount->text(), " 2 DAYS LEFT");
    EXPECT_EQ(entry(3).txtTimeCount->text(), " 3 DAYS LEFT");
    EXPECT_TRUE(store().hasKey(DailyReward::lastClaimedDateKey));
    // Nothing has been claimed yet, so the menu label stays at zero even though the next entry
    // already counts down.
    EXPECT_EQ(labelText(), "00:00:00");
}

TEST_F(CalendarTest, ClaimingAnEntryPaysItOnceAndMarksIt) {
    for (int k : {0, 3, 6}) {
        SCOPED_TRACE(k);
        // Entry 0 starts from an empty store. For the others the entry before counts as
        // yesterday's claim, which also overwrites the date and entry left by the previous round.
        if (k > 0)
            claimedYesterday(k - 1);
        else
            store().deleteAll();
        open();
        const int before = rig.coins();
        ASSERT_EQ(state(k), "claimable");
        entry(k).Btn_Claimed();
        // The second press and the panel's own claim button both come after the entry was paid, so
        // the coins may rise by one amount only: 105, 405 or 705.
        entry(k).Btn_Claimed();
        panel->Btn_Claim();
        EXPECT_EQ(rig.coins(), before + amountOf(k));
        EXPECT_EQ(store().getInt(DailyReward::prevCollectedDayKey), k);
        EXPECT_EQ(state(k), "claimed");
        EXPECT_TRUE(panel->panelReward->activeSelf());
        EXPECT_FALSE(panel->panelDailyReward->activeSelf());
        EXPECT_EQ(panel->rewardText->text(), "Congratulations, you win <color=#ff6c00>" +
                                                 std::to_string(amountOf(k)) + " </color>");
        panel->Btn_CloseRewardPanel();
        EXPECT_TRUE(panel->panelDailyReward->activeSelf());
        // Shown again the same day, it stays claimed.
        open();
        EXPECT_EQ(state(k), "claimed");
        // A new showing on the same day must not make the entry payable again, even through the
        // panel's button.
        panel->Btn_Claim();
        EXPECT_EQ(rig.coins(), before + amountOf(k));
    }
}

TEST_F(CalendarTest, ALaterDayOffersTheNextEntryHoweverManyDaysPassed) {
    // A gap of one day and a gap of ten both lead from entry 0 to entry 1. Missed days neither
    // skip entries nor send the player back to the start.
    for (int days : {1, 10}) {
        SCOPED_TRACE(days);
        store().deleteAll();
        open();
        entry(0).Btn_Claimed();
        rig.setLocal(2026, 3, 10 + days, 9);
        open();
        EXPECT_EQ(state(0), "claimed");
        EXPECT_EQ(state(1), "claimable");
        EXPECT_EQ(state(2), "locked");
        // Puts the clock back so that the next round claims its first entry before its later day.
        rig.setLocal(2026, 3, 10);
    }
}

TEST_F(CalendarTest, AfterTheLastEntryTheCalendarStartsAgain) {
    claimedYesterday(Entries - 1);
    open();
    EXPECT_EQ(state(0), "claimable");
    // The default of -1 tells a missing key from a stored 0. The index is already reset by the
    // showing, before the new first entry is claimed.
    EXPECT_EQ(store().getInt(DailyReward::prevCollectedDayKey, -1), 0);
    EXPECT_EQ(state(1), "locked");
}

TEST_F(CalendarTest, AnUnclaimedFirstDayLeadsToDayTwo) {
    open();
    // No claim is made on the first day. The date alone moves the calendar on, and the passed
    // entry looks claimed although it paid nothing.
    rig.setLocal(2026, 3, 11);
    open();
    EXPECT_EQ(state(0), "claimed");
    EXPECT_EQ(state(1), "claimable");
}

TEST_F(CalendarTest, MidnightOpensANewDayAndAClockSetBackDoesNot) {
    rig.setLocal(2026, 3, 10, 23, 59);
    open();
    entry(0).Btn_Claimed();
    // Only two minutes have passed, yet the local date has changed, so a new day is counted by
    // date and not by 24 elapsed hours.
    rig.setLocal(2026, 3, 11, 0, 1);
    open();
    EXPECT_EQ(state(1), "claimable");
    entry(1).Btn_Claimed();
    // Going back to the 9th keeps entry 1 claimed and entry 2 locked. Returning to the 11th lands
    // on the day already claimed, so moving the clock back and forth opens nothing.
    rig.setLocal(2026, 3, 9, 12);
    open();
    EXPECT_EQ(state(1), "claimed");
    EXPECT_EQ(state(2), "locked");
    rig.setLocal(2026, 3, 11, 18);
    open();
    EXPECT_EQ(state(1), "claimed");
}

TEST_F(CalendarTest, ASecondShowingOnADayBegunOffersTheSameEntry) {
    claimedYesterday(2);
    open();
    ASSERT_EQ(state(3), "claimable");
    // The first showing moved the calendar from entry 2 to entry 3 and noted that the day had
    // begun. Without that note, a second showing before the claim could take yesterday's entry as
    // the last one again or advance once more.
    open();
    EXPECT_EQ(state(2), "claimed");
    EXPECT_EQ(state(3), "claimable");
    const int before = rig.coins();
    entry(3).Btn_Claimed();
    EXPECT_EQ(rig.coins(), before + amountOf(3));
    open();
    panel->Btn_Claim();
    EXPECT_EQ(rig.coins(), before + amountOf(3));
}

TEST_F(CalendarTest, AStoreWithoutTheDayBegunKeepsTheOldSameDayRule) {
    // The date and entry are set but dayBegunKey is not. With today's date in the store, the panel
    // then offers the stored entry itself, 2, and does not move on to 3.
    store().setString(DailyReward::lastClaimedDateKey,
                      rig.localNow().format(rig.w.engine().device().region()));
    store().setInt(DailyReward::prevCollectedDayKey, 2);
    open();
    EXPECT_EQ(state(2), "claimable");
}

TEST_F(CalendarTest, AStoredEntryOutsideTheCalendarCountsAsTheFirst) {
    // Valid indexes run from 0 to 6, so one value lies above the range and one below. Both are
    // taken as 0, which gives entry 0 today and entry 1 the day after.
    for (int stored : {42, -3}) {
        SCOPED_TRACE(stored);
        store().deleteAll();
        store().setString(DailyReward::lastClaimedDateKey,
                          rig.localNow().format(rig.w.engine().device().region()));
        store().setInt(DailyReward::prevCollectedDayKey, stored);
        store().setInt(DailyReward::dayBegunKey, stored);
        open();
        EXPECT_EQ(state(0), "claimable");
        rig.setLocal(2026, 3, 11);
        open();
        EXPECT_EQ(state(1), "claimable");
        rig.setLocal(2026, 3, 10);
    }
}

TEST_F(CalendarTest, ADateOfAnotherRegionCountsAsNoDateWithOneWarning) {
    const struct {
        // The texts are a date with dots, a date without seconds and something that is no date.
        // The stored entry 4 is dropped along with them, so the calendar begins at entry 0.
        const char* text;
    } cases[] = {{"10.03.2026 12:00:00"}, {"2026/03/10 12:00"}, {"garbage"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        store().deleteAll();
        store().setString(DailyReward::lastClaimedDateKey, c.text);
        store().setInt(DailyReward::prevCollectedDayKey, 4);
        // Clearing the log here leaves only what this showing writes, so the count of exactly one
        // warning belongs to the unreadable date.
        rig.w.log().clearEntries();
        open();
        EXPECT_EQ(state(0), "claimable");
        int warnings = 0;
        for (const auto& e : rig.w.log().entries())
            warnings += e.level == engine::LogLevel::Warning;
        EXPECT_EQ(warnings, 1);
        EXPECT_EQ(store().getString(DailyReward::lastClaimedDateKey),
                  rig.localNow().format(rig.w.engine().device().region()));
    }
}

TEST_F(CalendarTest, ADateInTheDevicesOwnRegionReadsBack) {
    rig.w.engine().device().setRegion(*engine::Region::byName("de-DE"));
    open();
    entry(0).Btn_Claimed();
    rig.w.log().clearEntries();
    open();
    EXPECT_EQ(state(0), "claimed");
    // An empty log shows that the date written by the claim was readable in the same region; an
    // unreadable one would have left a warning.
    EXPECT_TRUE(rig.w.log().entries().empty());
    rig.setLocal(2026, 3, 11);
    open();
    EXPECT_EQ(state(1), "claimable");
}

TEST_F(CalendarTest, TheDayFollowsTheDevicesZone) {
    // Offsets are given in minutes. Counted from universal time, 23:00 becomes 18:00 the same day
    // at -300 and 01:00 the next day at +120, so only the second change opens entry 1.
    rig.setLocal(2026, 3, 10, 23, 0);
    open();
    entry(0).Btn_Claimed();
    // West: the same instant reads earlier the same day.
    rig.w.engine().device().setTimeZone(engine::TimeZone::fixedOffset(-5 * 60));
    open();
    EXPECT_EQ(state(1), "locked");
    // East: past midnight already.
    rig.w.engine().device().setTimeZone(engine::TimeZone::fixedOffset(2 * 60));
    open();
    EXPECT_EQ(state(1), "claimable");
}

TEST_F(CalendarTest, TheMenuCountdownRunsOnceClaimedAndStopsAtZeroPastMidnight) {
    rig.setLocal(2026, 3, 10, 23, 59, 0);
    open();
    EXPECT_EQ(labelText(), "00:00:00");
    entry(0).Btn_Claimed();
    rig.w.frame();
    // Sixty seconds remain at 23:59:00. The frames since then use up a fraction of a second, and
    // the display drops fractions, so it reads 59.
    EXPECT_EQ(labelText(), "0 H: 0 M:59S");
    EXPECT_EQ(entry(1).txtTimeCount->text(), "0 H: 0 M:59S");
    rig.setLocal(2026, 3, 11, 0, 0, 30);
    rig.w.frame();
    // The panel moved into the new day by itself; the label waits for the next claim.
    EXPECT_EQ(labelText(), "00:00:00");
    EXPECT_EQ(state(1), "claimable");
    entry(1).Btn_Claimed();
    rig.w.frame();
    // From 00:00:30 there are 23:59:30 left to midnight, and the frame just run brings the display
    // to 29 seconds.
    EXPECT_EQ(labelText(), "23 H: 59 M:29S");
}

TEST_F(CalendarTest, CountdownsCountWallClockDaysAcrossDaylightSaving) {
    const auto berlin = engine::TimeZone::fromName("Europe/Berlin");
    if (!berlin || !std::filesystem::exists("/usr/share/zoneinfo/Europe/Berlin"))
        GTEST_SKIP() << "no zone database";
    rig.w.engine().device().setTimeZone(*berlin);
    const struct {
        int month, day;
        // At 01:00 a normal day has 23 hours left. On 29 March the clocks skip an hour later that
        // night, leaving 22, and on 25 October an hour repeats, leaving 24.
        const char* left;
    } cases[] = {{3, 29, "22 H: 0 M:0S"}, {10, 25, "24 H: 0 M:0S"}, {6, 1, "23 H: 0 M:0S"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.month);
        store().deleteAll();
        rig.setLocal(2026, c.month, c.day, 1, 0, 0);
        open();
        entry(0).Btn_Claimed();
        // Setting the time again removes the frame that open() let pass, and the label is
        // refreshed by a direct call, so the expected texts are exact to the second.
        rig.setLocal(2026, c.month, c.day, 1, 0, 0);
        label->RemainingTimeForNextDay();
        EXPECT_EQ(labelText(), c.left);
    }
}

TEST_F(CalendarTest, FiveTimesPaysFourMoreOncePerClaim) {
    open();
    panel->Btn_5X_Reward();
    // Before a claim there is no amount to multiply, so the press must not even ask for an ad.
    EXPECT_EQ(rig.ads->pendingRewards(), 0u);
    entry(0).Btn_Claimed();
    const int afterClaim = rig.coins();
    panel->Btn_5X_Reward();
    panel->Btn_5X_Reward();
    // Grants whatever is waiting, so the result holds whether the second press was ignored at once
    // or its reward was refused later. Four more times 105 is 420, which makes 525 together with
    // the claim.
    while (rig.ads->grantNextReward()) {
    }
    EXPECT_EQ(rig.coins(), afterClaim + 4 * amountOf(0));
    EXPECT_FALSE(panel->panelReward->activeSelf());
    EXPECT_TRUE(panel->panelDailyReward->activeSelf());
    panel->Btn_5X_Reward();
    // The offer closed with the first payment, so another press leaves no reward waiting and the
    // coins stay as they are.
    EXPECT_FALSE(rig.ads->grantNextReward());
    EXPECT_EQ(rig.coins(), afterClaim + 4 * amountOf(0));
}

}  // namespace
}  // namespace game
