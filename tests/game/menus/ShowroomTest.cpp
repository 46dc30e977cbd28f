/*
 * Plays through the menu's car, character and dog showrooms: browsing, stat bars, buying with
 * coins, unlocking or trying by rewarded ad, and selecting. MenuRig supplies the scene, and the
 * fixtures start it and open the panel under test. Buttons are pressed by calling the components'
 * methods, and results are read from the scene, the stored values and a recording ad service. That
 * service holds rewards until a test grants them, so a test can browse elsewhere between asking
 * and being rewarded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/AdManager.h"
#include "game/core/ConstantValues.h"
#include "game/core/RecordingAdService.h"
#include "game/menus/CarSelection.h"
#include "game/menus/DogSelection.h"
#include "game/menus/MainMenu.h"
#include "game/menus/PlayerSelection.h"
#include "packages/camrig/OrbitCamera.h"
#include "tests/game/menus/MenuRig.h"

namespace game {
namespace {

using menus_test::MenuRig;

// Counts log entries that contain the text; an entry holding it twice counts once.
int linesWith(const engine::Log& log, std::string_view text) {
    int n = 0;
    for (const engine::LogEntry& e : log.entries())
        if (e.text.find(text) != std::string::npos) ++n;
    return n;
}

// The menu started and the car panel open.
class CarShowroom : public ::testing::Test {
protected:
    // For tests content with the rig as built. Those that must change the scene before the menu
    // starts call build() and start() themselves.
    void open(std::vector<menus_test::CarStats> cars = MenuRig::defaultCars()) {
        r.build(std::move(cars));
        r.start();
        r.obj("panel_Garage").setActive(true);
        r.w.frame();
    }
    // Returns the index of the active model, or -1 if none is.
    int inView() const {
        int shown = -1;
        for (std::size_t i = 0; i < r.carModels.size(); ++i)
            if (r.carModels[i]->activeSelf()) {
                EXPECT_EQ(shown, -1) << "one model at a time";
                shown = static_cast<int>(i);
            }
        return shown;
    }
    MenuRig r;
};

TEST_F(CarShowroom, BrowsingWrapsBothWaysWithOneModelInView) {
    open();
    EXPECT_EQ(inView(), 0);
    // Starting at car 0 of three, prev wraps to 2 and goes down to 0, then next goes up and wraps
    // from 2 to 0.
    const struct {
        bool next;
        int index;
    } steps[] = {{false, 2}, {false, 1}, {false, 0}, {true, 1}, {true, 2}, {true, 0}};
    for (const auto& s : steps) {
        s.next ? r.cars->Btn_Next() : r.cars->Btn_Prev();
        EXPECT_EQ(r.cars->CurrentIndex, s.index);
        EXPECT_EQ(inView(), s.index);
    }
    EXPECT_EQ(ConstantValues::currentCar(), 0) << "browsing selects nothing";
}

TEST_F(CarShowroom, AModelStandsAtTheSameOffsetOnEveryVisit) {
    r.build();
    // Moved before start(), so that (5, 0, 0) counts as the model's own place. Adding the offset
    // (0, 0.5, 1) gives (5, 0.5, 1).
    r.carModels[1]->transform().setLocalPosition({5, 0, 0});
    r.cars->offset = {0, 0.5f, 1};
    r.start();
    r.obj("panel_Garage").setActive(true);
    // Three visits show that the offset doesn't pile up: added to the current position each time,
    // y would be 1 on the second visit and 1.5 on the third. The two further nexts go through cars
    // 2 and 0, so the next round starts at car 1 again.
    for (int visit = 0; visit < 3; ++visit) {
        r.cars->Btn_Next();  // car 1
        const engine::Vec3 p = r.carModels[1]->transform().localPosition();
        EXPECT_FLOAT_EQ(p.x, 5);
        EXPECT_FLOAT_EQ(p.y, 0.5f);
        EXPECT_FLOAT_EQ(p.z, 1);
        r.cars->Btn_Next();
        r.cars->Btn_Next();
    }
}

TEST_F(CarShowroom, LockPanelShowsPriceAndAdCountForALockedCarOnly) {
    open();
    EXPECT_TRUE(r.shown("carUnlock"));
    EXPECT_FALSE(r.shown("carLock"));
    // Stored before car 1 comes into view, because the label is filled when the car is shown.
    r.w.engine().store().setInt("AdUnlock_Car_Count_1", 2);
    r.cars->Btn_Next();
    EXPECT_TRUE(r.shown("carLock"));
    EXPECT_FALSE(r.shown("carUnlock"));
    EXPECT_EQ(r.price->text(), "500");
    // The doubled backslash is one character on screen.
    EXPECT_EQ(r.adCount->text(), "Unlock 2 \\3");
}

TEST_F(CarShowroom, BuyingAtExactlyThePriceLeavesNothingAndSelectsTheCar) {
    open();
    // The balance equals the price of 500, the lowest that may pass; the next test tries 499.
    ConstantValues::Coins_Add(500);
    r.cars->Btn_Next();
    r.cars->Btn_BuyBus();
    EXPECT_EQ(ConstantValues::CoinsTotal(), 0);
    EXPECT_TRUE(ConstantValues::Car_Unlock_Check(1));
    // Buying a car also selects it, unlike buying a character.
    EXPECT_EQ(ConstantValues::currentCar(), 1);
    EXPECT_TRUE(r.shown("carUnlock"));
    EXPECT_FALSE(r.shown("panel_NoCoins"));
    r.cars->Btn_BuyBus();  // owned now: nothing more to pay
    EXPECT_EQ(ConstantValues::CoinsTotal(), 0);
    // The coin label is given 1.1 seconds to catch up with the balance, which changes at once.
    r.w.seconds(1.1);
    EXPECT_EQ(r.coins[0]->text(), "0");
}

TEST_F(CarShowroom, ShortOfCoinsShowsThePopupAndChangesNothing) {
    open();
    ConstantValues::Coins_Add(499);
    r.cars->Btn_Next();
    r.cars->Btn_BuyBus();
    EXPECT_TRUE(r.shown("panel_NoCoins"));
    EXPECT_EQ(ConstantValues::CoinsTotal(), 499);
    EXPECT_FALSE(ConstantValues::Car_Unlock_Check(1));
    EXPECT_EQ(ConstantValues::currentCar(), 0);
    EXPECT_TRUE(r.shown("carLock"));
}

TEST_F(CarShowroom, StatBarsMoveToTheirTargetsAndLabelTheRoundedStat) {
    // The first bar is empty at 50 and full at 350; 400 is held to a full bar, but its label keeps
    // the real number. The other three stats are fractions that fill the bar directly and are
    // labelled in percent, so 0.756 reads 76.
    open({{0, 50, 0.756f, 0.5f, 0}, {0, 350, 0.334f, 1, 0.5f}, {0, 400, 0.005f, 0, 0}});
    const struct {
        float fill[4];
        const char* label[4];
    } cases[] = {
        {{0, 0.756f, 0.5f, 0}, {"50", "76", "50", "0"}},
        {{1, 0.334f, 1, 0.5f}, {"350", "33", "100", "50"}},
        {{1, 0.005f, 0, 0}, {"400", "0", "0", "0"}},  // 0.5 rounds to even
    };
    for (std::size_t c = 0; c < 3; ++c) {
        SCOPED_TRACE("car " + std::to_string(c));
        // The bars move over time, so they are read after 0.55 seconds, and with a small
        // tolerance.
        r.w.seconds(0.55);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(r.bars[k]->fillAmount(), cases[c].fill[k], 1e-4) << k;
            EXPECT_EQ(r.barLabels[k]->text(), cases[c].label[k]) << k;
        }
        r.cars->Btn_Next();
    }
}

TEST_F(CarShowroom, BarsAreSetAtOnceOnALowEndDevice) {
    r.build();
    // Set before the start, and no time passes between the button and the check, so a bar still on
    // its way would fail.
    r.menu->isLowDevice = true;
    r.start();
    r.obj("panel_Garage").setActive(true);
    r.cars->Btn_Next();
    EXPECT_FLOAT_EQ(r.bars[1]->fillAmount(), 0.756f);
}

TEST_F(CarShowroom, MissingBarsStopTheStatsWithTheLogLine) {
    r.build();
    // Two bars are left for four stats. The second label is still written, so the stats before the
    // gap are shown and the log line marks where they stop.
    r.cars->carSpecs.resize(2);
    r.start();
    r.obj("panel_Garage").setActive(true);
    EXPECT_TRUE(r.w.log().contains("Error to Set Car Proprs"));
    EXPECT_EQ(r.barLabels[1]->text(), "40");
}

TEST_F(CarShowroom, TheThirdRewardUnlocksTheCarItWasAskedFor) {
    open();
    r.cars->Btn_Next();  // car 1
    // Three requests wait at once, all made for car 1. A reward that looked at the car in view on
    // arrival would go to car 2.
    for (int ad = 0; ad < 3; ++ad) r.cars->Btn_Unlock_Ad();
    r.cars->Btn_Next();  // car 2 in view when the rewards arrive
    ASSERT_EQ(r.ads->pendingRewards(), 3u);
    EXPECT_TRUE(r.ads->grantNextReward());
    EXPECT_TRUE(r.ads->grantNextReward());
    EXPECT_EQ(ConstantValues::AdCount_UnlockCar(1), 2);
    EXPECT_EQ(r.adCount->text(), "Unlock 0 \\3") << "car 2's counter stays on screen";
    r.cars->Btn_Prev();
    EXPECT_EQ(r.adCount->text(), "Unlock 2 \\3");
    EXPECT_TRUE(r.ads->grantNextReward());
    EXPECT_TRUE(ConstantValues::Car_Unlock_Check(1));
    // The unlock removes the stored count, which is why the label goes back to 0 and not on to 3.
    EXPECT_FALSE(r.w.engine().store().hasKey("AdUnlock_Car_Count_1"));
    EXPECT_EQ(r.adCount->text(), "Unlock 0 \\3");
    EXPECT_TRUE(r.shown("carUnlock"));
    EXPECT_EQ(ConstantValues::AdCount_UnlockCar(2), 0);
}

TEST_F(CarShowroom, ATestDriveIsStoredForTheCarAskedForAndLeadsToTheCharacters) {
    open();
    r.cars->Btn_Next();
    r.cars->Btn_TestDrive();
    // Browsing on to car 2 before the reward arrives shows that the test drive keeps the car it
    // was asked for. The selected car stays 0, as a trial is stored apart from the selection.
    r.cars->Btn_Next();
    ASSERT_TRUE(r.ads->grantNextReward());
    EXPECT_EQ(ConstantValues::currentTestDriveCar(), 1);
    EXPECT_EQ(ConstantValues::currentCar(), 0);
    // Lets the change of panel finish before the character panel is looked for.
    r.settle();
    EXPECT_TRUE(r.shown("panel_playerSelection"));
}

TEST_F(CarShowroom, SelectingShowsTheCarAsTheMenusCarAfterAMoment) {
    open();
    // Unlocked directly, without coins or ads, so that selecting is allowed.
    ConstantValues::Car_Unlock(2);
    r.cars->Btn_Prev();  // car 2
    r.cars->SelectCar();
    EXPECT_EQ(ConstantValues::currentCar(), 2);
    // Goes from car 2 to car 0. After 0.15 seconds the selected car 2 must be back in view.
    r.cars->Btn_Next();  // browse away before the menu takes it back
    r.w.seconds(0.15);
    EXPECT_EQ(inView(), 2);
    EXPECT_TRUE(r.ads->asked(AdSite::SelectCar));
}

TEST_F(CarShowroom, ABadStoredCarShowsTheFirstAndStaysStored) {
    // With three cars, -1 is just below the range, 3 just above it and 99 far out.
    for (const int stored : {-1, 3, 99}) {
        SCOPED_TRACE(stored);
        // A fresh rig per value, so the bad index is in the store before the menu starts and the
        // log holds the lines of one value.
        MenuRig rig;
        rig.w.engine().store().setInt("Sel_Car_", stored);
        rig.start();
        rig.obj("panel_Garage").setActive(true);
        rig.w.frame();
        EXPECT_EQ(rig.cars->CurrentIndex, 0);
        EXPECT_TRUE(rig.carModels[0]->activeSelf());
        EXPECT_EQ(rig.w.engine().store().getInt("Sel_Car_"), stored);
        // The message appears once, although the menu has started, the panel has opened and a
        // frame has run.
        EXPECT_EQ(linesWith(rig.w.log(), "is not in the list"), 1);
    }
}

class CharacterShowroom : public ::testing::Test {
protected:
    // Opens the character panel for the tests below; character 0 is in view and owned.
    void SetUp() override {
        r.start();
        r.obj("panel_playerSelection").setActive(true);
        r.w.frame();
    }
    MenuRig r;
};

TEST_F(CharacterShowroom, BrowsingWrapsBothWays) {
    r.players->Btn_Prev();
    EXPECT_EQ(r.players->CurrentIndex, 2);
    EXPECT_TRUE(r.playerModels[2]->activeSelf());
    EXPECT_FALSE(r.playerModels[0]->activeSelf());
    r.players->Btn_Next();
    EXPECT_EQ(r.players->CurrentIndex, 0);
}

TEST_F(CharacterShowroom, APurchaseUnlocksButSelectingIsTheSelectButtons) {
    // Exactly the price of character 1, so the purchase leaves 0. The current character stays 0
    // until the select button is pressed.
    ConstantValues::Coins_Add(300);
    r.players->Btn_Next();
    r.players->Btn_BuyBus();
    EXPECT_EQ(ConstantValues::CoinsTotal(), 0);
    EXPECT_TRUE(ConstantValues::Player_Unlock_Check(1));
    EXPECT_EQ(ConstantValues::currentPlayer(), 0);
    EXPECT_TRUE(r.shown("playerUnlock"));
    r.players->Btn_SelectPlayer();
    EXPECT_EQ(ConstantValues::currentPlayer(), 1);

    r.players->Btn_Next();  // 600 coins it cannot pay
    r.players->Btn_BuyBus();
    EXPECT_TRUE(r.shown("panel_NoCoins"));
    EXPECT_TRUE(r.garageInput->enabled()) << "the character view keeps its input";
    r.players->Btn_SelectPlayer();  // locked: not selectable
    EXPECT_EQ(ConstantValues::currentPlayer(), 1);
}

TEST_F(CharacterShowroom, ATopSpeedAboveTheScaleFillsTheBarAndShowsItsNumber) {
    r.players->Btn_Next();
    r.w.seconds(0.55);
    // A top speed of 150 is beyond the bar's full mark, so the fill stops at 1 while the label
    // keeps the number.
    EXPECT_FLOAT_EQ(r.playerBars[0]->fillAmount(), 1);
    EXPECT_EQ(r.playerBarLabels[0]->text(), "150");
    EXPECT_EQ(r.playerBarLabels[2]->text(), "25");
}

TEST_F(CharacterShowroom, TheThirdRewardUnlocksAndATrialLeadsToTheModePanel) {
    r.players->Btn_Next();
    // Here a reward is granted right after its request, where the car test lets three wait.
    for (int ad = 0; ad < 3; ++ad) {
        r.players->Btn_Unlock_Ad();
        ASSERT_TRUE(r.ads->grantNextReward());
    }
    EXPECT_TRUE(ConstantValues::Player_Unlock_Check(1));
    EXPECT_EQ(r.players->txtAdUnlockCount->text(), "Unlock 0 \\3");

    // Moves on to character 2, still locked, since an owned one asks for no ad.
    r.players->Btn_Next();
    r.players->Btn_TestDrive();
    ASSERT_TRUE(r.ads->grantNextReward());
    EXPECT_EQ(ConstantValues::currentTestDrivePlayer(), 2);
    r.settle();
    EXPECT_TRUE(r.shown("panel_ModSel"));
}

TEST_F(CharacterShowroom, OwnedItemsAskForNoAd) {
    // Character 0 is owned, so both buttons must return before a request reaches the ad service.
    r.players->Btn_Unlock_Ad();
    r.players->Btn_TestDrive();
    EXPECT_EQ(r.ads->pendingRewards(), 0u);
}

TEST_F(CharacterShowroom, TheDogRowBuysAndPicksTheDogThatComesAlong) {
    EXPECT_TRUE(r.dogModels[0]->activeSelf());
    EXPECT_TRUE(r.shown("dogUnlock"));
    r.dogs->Btn_NextDog();
    EXPECT_TRUE(r.dogModels[1]->activeSelf());
    EXPECT_FALSE(r.dogModels[0]->activeSelf());
    EXPECT_EQ(r.dogs->txtBusprice->text(), "400");
    r.dogs->Btn_SelectDog();  // not owned yet
    EXPECT_EQ(ConstantValues::dogSelected(), 0);
    // With no coins, buying dog 1 brings up the popup and leaves it locked.
    r.dogs->Btn_BuyDog();
    EXPECT_TRUE(r.shown("panel_NoCoins"));
    EXPECT_FALSE(ConstantValues::Dog_Unlock_Check(1));

    ConstantValues::Coins_Add(400);
    r.dogs->Btn_BuyDog();
    EXPECT_EQ(ConstantValues::CoinsTotal(), 0);
    // As with cars, the purchase also picks the dog. Going back to dog 0, already owned, takes the
    // select button.
    EXPECT_EQ(ConstantValues::dogSelected(), 1);
    r.dogs->Btn_PrevDog();
    r.dogs->Btn_SelectDog();
    EXPECT_EQ(ConstantValues::dogSelected(), 0);
    // The dog row must get by without the log line that the car panel writes when its stat bars
    // are missing.
    EXPECT_FALSE(r.w.log().contains("Error to Set Car Proprs"));
}

}  // namespace
}  // namespace game
