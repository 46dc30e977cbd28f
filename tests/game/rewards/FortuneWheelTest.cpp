#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/device/ManualClock.h"
#include "engine/device/TimeZone.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/core/AdManager.h"
#include "game/core/StoredKeys.h"
#include "game/garage/Economy.h"
#include "game/rewards/FortuneWheel.h"
#include "game/rewards/TimerForSpin.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using game::FortuneWheel;
using game::TimerForSpin;

constexpr std::array<int, 12> Prizes{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200};

// A wheel of twelve prizes with its timer, claim button, video offer and pop-up, in one scene.
class FortuneWheelRig : public ::testing::Test {
protected:
    FortuneWheelRig() {
        w.engine().beginConstruction();
        GameObject& wheelObj = w.object("FortuneWheel");
        wheel = &wheelObj.addComponent<FortuneWheel>();
        wheel->prizes.assign(Prizes.begin(), Prizes.end());
        wheel->wheelToRotate = &w.object("Wheel");
        wheel->bgcirle = &w.object("Bg");
        wheel->arrow = &w.object("Arrow");
        wheel->HandAnim = &hidden("Hand");
        wheel->obj = &hidden("DoublePopup");
        wheel->coinsText = &w.object("Coins").addComponent<engine::TextLabel>();
        GameObject& timerObj = hidden("Timer");
        timer = &timerObj.addComponent<TimerForSpin>();
        timer->spin = wheel;
        wheel->timer4Spin = timer;
        claim = &w.object("ClaimBtn").addComponent<engine::Button>();
        timer->ClaimBtn = claim;
        timer->DemiSpinBtn = &hidden("DemiSpinBtn");
        timer->watchVideoPanal = &hidden("WatchVideo");
        timer->doublerewardpannel = &hidden("DoubleReward");
        timer->lightobject = &w.object("Lights");
        status = &w.object("Status").addComponent<engine::TextLabel>();
        timer->Status.push_back(status);
        w.object("Economy").addComponent<game::Economy>();
        w.engine().endConstruction();
        w.frame();
    }

    GameObject& hidden(const std::string& name) {
        GameObject& o = w.object(name);
        o.setActive(false);
        return o;
    }
    engine::ManualClock& clock() { return *w.engine().simulatedClock(); }
    int store(std::string_view key) { return w.engine().store().getInt(key, 0); }
    int gameCoins() { return store(game::StoredKeys::Coins.text); }
    int bucks() { return store("Bucks"); }
    // Past the stop (5 s), the pop-up (2 s) and the prize (2.5 s).
    void spinToTheEnd() { w.seconds(FortuneWheel::ParticleSeconds + 5.1); }
    void claimPress() { claim->click(); }
    std::string shown() { return status->text(); }

    testing_support::TestWorld w;
    FortuneWheel* wheel = nullptr;
    TimerForSpin* timer = nullptr;
    engine::Button* claim = nullptr;
    engine::TextLabel* status = nullptr;
};

TEST_F(FortuneWheelRig, FreeSpinThenTheCooldownInUniversalHours) {
    EXPECT_EQ(shown(), "Spin");
    claimPress();
    ASSERT_TRUE(timer->lastClaimTime());
    const engine::DateTime spun = *timer->lastClaimTime();  // whole seconds, as stored
    EXPECT_TRUE(wheel->spinning);
    EXPECT_EQ(shown(), "23:59:59") << "the countdown at once";
    EXPECT_EQ(store("SpinHandAnim"), 1);
    spinToTheEnd();

    struct Step {
        int secondsAfter;
        const char* status;
    };
    constexpr int H = 3600;
    const Step steps[] = {{23 * H + 1, "00:59:59"}, {24 * H, "Spin"}, {200 * H, "Spin"},
                          {201 * H, "Spin"}};
    for (const Step& s : steps) {
        clock().set(spun.addSeconds(s.secondsAfter));
        timer->UpdateRewardState();
        EXPECT_EQ(shown(), s.status) << s.secondsAfter << " s";
    }
    EXPECT_FALSE(w.engine().store().hasKey("SpinlastClaimTime")) << "forgotten past 200 h";
}

TEST_F(FortuneWheelRig, ATimeZoneChangeMovesNothing) {
    claimPress();
    spinToTheEnd();
    const std::string before = shown();
    for (int minutes : {-600, 0, 840}) {
        w.engine().device().setTimeZone(engine::TimeZone::fixedOffset(minutes));
        timer->UpdateRewardState();
        EXPECT_EQ(shown(), before) << "offset " << minutes;
    }
}

TEST_F(FortuneWheelRig, StoredTimesOutOfTheOrdinary) {
    const std::string key = "SpinlastClaimTime";
    const engine::DateTime now = clock().universalNow();
    const engine::Region& region = w.engine().device().region();
    struct Case {
        const char* name;
        std::string stored;
        const char* status;
        bool keptAfterUpdate;
    };
    const Case cases[] = {
        {"forgotten after 200 h", now.addHours(-201).format(region), "Spin", false},
        {"clock set back 48 h", now.addHours(48).format(region), "23:59:59", true},
        {"a two-day wait reads in total hours", now.addHours(24).format(region), "23:59:59",
         true},
        {"not a date", "yesterday-ish", "Spin", true},
    };
    for (const Case& c : cases) {
        w.engine().store().setString(key, c.stored);
        timer->UpdateRewardState();
        EXPECT_EQ(shown(), c.status) << c.name;
        EXPECT_EQ(w.engine().store().hasKey(key), c.keptAfterUpdate) << c.name;
    }
    // The unreadable text is rewritten at the next free spin.
    claimPress();
    EXPECT_EQ(shown(), "23:59:59");
    EXPECT_EQ(TimerForSpin::countdown(engine::TimeSpan::fromHours(48) -
                                      engine::TimeSpan::fromSeconds(1)),
              "47:59:59");
}

TEST_F(FortuneWheelRig, ThePrizeIsTheDrawnPartsAndThePopupComesAfterIt) {
    claimPress();
    w.seconds(5.05);
    EXPECT_FALSE(wheel->doublePrize()) << "not before the prize is given";
    EXPECT_FALSE(wheel->obj->activeSelf());
    const int paid = gameCoins();
    EXPECT_GT(paid, 0) << "the game's coins at the stop";
    w.seconds(2.6);
    EXPECT_FALSE(wheel->spinning);
    EXPECT_EQ(wheel->Coins(), paid) << "the wheel's own count";
    ASSERT_TRUE(wheel->doublePrize());
    EXPECT_EQ(*wheel->doublePrize(), paid);
    EXPECT_TRUE(wheel->obj->activeSelf());
    EXPECT_EQ(bucks(), 0) << "no Bucks before the double-coin press";
    // The wheel rests on the drawn part: its angle is the part's, whatever the pointer met.
    const float z = wheel->wheelToRotate->transform().eulerAngles().z;
    EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), (paid / 100 - 1) * 30.0f, 0.5f);
}

TEST_F(FortuneWheelRig, DoubleCoinPaysTheWinJustFinishedOnce) {
    claimPress();
    spinToTheEnd();
    const int won = *wheel->doublePrize();
    wheel->doubleCoin();
    wheel->doubleCoin();
    w.seconds(3);
    EXPECT_EQ(bucks(), won);
    EXPECT_EQ(wheel->Coins(), 2 * won);
    EXPECT_FALSE(wheel->obj->activeSelf());
    EXPECT_FALSE(wheel->doublePrize());
    EXPECT_EQ(gameCoins(), won) << "the game's coins only once";
}

TEST_F(FortuneWheelRig, DisablingMidSpinSettlesAndSavesTheCount) {
    claimPress();
    w.seconds(2);
    wheel->gameObject().setActive(false);
    EXPECT_FALSE(wheel->spinning);
    EXPECT_GT(gameCoins(), 0);
    EXPECT_EQ(store("COINS_COUNT"), gameCoins());
}

TEST_F(FortuneWheelRig, DrawIsUniformOverTwelvePrizes) {
    // A spin of no length stops at once, so each start pays its drawn part straight away.
    wheel->duration = 0;
    std::array<int, 12> hits{};
    constexpr int Draws = 2400;
    for (int i = 0; i < Draws; ++i) {
        const int before = gameCoins();
        wheel->spinning = false;
        wheel->StartSpin();
        ++hits[(gameCoins() - before) / 100 - 1];
    }
    for (int h : hits) EXPECT_NEAR(h, Draws / 12, 60);
}

TEST_F(FortuneWheelRig, ClaimDuringCooldownOpensTheVideoOfferOnly) {
    claimPress();
    spinToTheEnd();
    const int coins = gameCoins();
    claimPress();
    EXPECT_FALSE(wheel->spinning);
    EXPECT_TRUE(timer->watchVideoPanal->activeSelf());
    EXPECT_FALSE(wheel->wheelToRotate->activeSelf());
    EXPECT_FALSE(timer->lightobject->activeSelf());
    timer->Btn_WatchVideo();
    EXPECT_FALSE(wheel->spinning) << "no ad service: no reward";
    timer->noPress();
    EXPECT_FALSE(timer->watchVideoPanal->activeSelf());
    EXPECT_TRUE(wheel->wheelToRotate->activeSelf());
    EXPECT_TRUE(wheel->arrow->activeSelf());
    spinToTheEnd();
    EXPECT_EQ(gameCoins(), coins);
}

TEST_F(FortuneWheelRig, GrantedVideoSpinsWithoutTouchingTheStoredTime) {
    claimPress();
    spinToTheEnd();
    const std::string stored = w.engine().store().getString("SpinlastClaimTime");
    claimPress();
    w.object("AdManager").addComponent<game::AdManager>();
    game::AdManager::setGrantRewardsOption(true);
    timer->Btn_WatchVideo();
    game::AdManager::setGrantRewardsOption(false);
    EXPECT_TRUE(wheel->spinning);
    EXPECT_FALSE(timer->watchVideoPanal->activeSelf());
    EXPECT_TRUE(timer->lightobject->activeSelf());
    EXPECT_EQ(w.engine().store().getString("SpinlastClaimTime"), stored);
    timer->Btn_WatchVideo();  // the offer is closed: a second grant pays nothing
}

TEST_F(FortuneWheelRig, NoPrizesNoSpinAndTheFreeSpinIsKept) {
    wheel->prizes.clear();
    claimPress();
    EXPECT_FALSE(wheel->spinning);
    EXPECT_EQ(shown(), "Spin");
}

}  // namespace
