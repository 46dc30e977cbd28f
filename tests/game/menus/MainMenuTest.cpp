/*
 * Plays through the main menu by calling its button handlers on a MenuRig scene and checks panels,
 * cameras, coin labels, stored keys, ad requests and opened pages. A test prepares settings and
 * balance before start(), which runs the first frame, and afterwards moves time forward by hand.
 * Panel changes that go behind the loading overlay need settle() before the new panel can be
 * checked; popups and the mode choice are checked at once.
 */
#include "game/menus/MainMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/device/RecordingUrlOpener.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/TextLabel.h"
#include "game/core/AdManager.h"
#include "game/core/ConstantValues.h"
#include "game/core/RecordingAdService.h"
#include "game/menus/CarSelection.h"
#include "game/menus/PlayerSelection.h"
#include "packages/camrig/OrbitCamera.h"
#include "tests/game/menus/MenuRig.h"

namespace game {
namespace {

using menus_test::MenuRig;

// Reads the first label only; the count-up test compares the second with it. std::stoi throws if
// the text does not begin with a number.
int shownCoins(const MenuRig& r) {
    return std::stoi(r.coins[0]->text());
}

TEST(MainMenu, CountsTheBalanceUpFromZeroWithinASecondOrAtOnceOnALowEndDevice) {
    for (const bool low : {false, true}) {
        SCOPED_TRACE(low ? "low-end" : "normal");
        MenuRig r;
        // Built separately so the device flag and the balance are in place before the first frame;
        // start() then finds the menu and does not build again.
        r.build();
        r.menu->isLowDevice = low;
        ConstantValues::Coins_Add(500);
        r.start();
        if (low) {
            EXPECT_EQ(r.coins[0]->text(), "500");
            EXPECT_EQ(r.coins[1]->text(), "500");
            EXPECT_EQ(r.w.engine().device().targetFrameRate(), 30);
            EXPECT_FALSE(r.shown("grageProps"));
            EXPECT_TRUE(r.shown("lowGarageLights"));
            // The low-end case shows the full balance after one frame, so there is no count-up
            // left to time.
            continue;
        }
        EXPECT_EQ(r.w.engine().device().targetFrameRate(), 60);
        EXPECT_TRUE(r.shown("garageLights"));
        EXPECT_FALSE(r.shown("lowGarageLights"));
        r.w.seconds(0.5);
        const int half = shownCoins(r);
        // An even count from 0 to 500 over one second would show about 250 here, so a clearly
        // larger number means it runs fast first and slows down.
        EXPECT_GT(half, 250) << "eases out: more than half way at half time";
        EXPECT_LT(half, 500);
        EXPECT_EQ(r.coins[1]->text(), r.coins[0]->text());
        // Brings the total to 1.05 s, just past the one-second count.
        r.w.seconds(0.55);
        EXPECT_EQ(r.coins[0]->text(), "500");
        EXPECT_EQ(r.menu->prevCoins, 500);
    }
}

TEST(MainMenu, ACountUpStartsFromWhatIsShownAndEndsOnTheBalance) {
    MenuRig r;
    r.start();
    // Lets the opening count run out so that only the two counts below can overlap.
    r.w.seconds(1.1);
    r.menu->Btn_Add_Coins();
    r.w.seconds(0.3);
    r.menu->Btn_Add_Coins();  // before the first count-up ends
    // Taken before the next frame: the first 1000 is only partly counted when the second 1000 is
    // added, and the new count has to go on from this number.
    const int shown = shownCoins(r);
    r.w.frame();
    EXPECT_GE(shownCoins(r), shown) << "never counts back";
    r.w.seconds(1.1);
    EXPECT_EQ(r.coins[0]->text(), "2000");
    EXPECT_EQ(ConstantValues::CoinsTotal(), 2000);
}

TEST(MainMenu, TheDailyRewardWaitsOnlyAfterTheSpinWheel) {
    MenuRig r;
    // Has to be in the store before start(), as the first frame reads it and removes it.
    r.w.engine().store().setInt("ComingFrom_SpinWheel", 1);
    r.start();
    EXPECT_FALSE(r.shown("panel_DailyReward"));
    EXPECT_TRUE(r.shown("panel_Mainmenu"));
    EXPECT_FALSE(r.w.engine().store().hasKey("ComingFrom_SpinWheel")) << "forgotten once read";

    MenuRig again;  // the next visit, whatever way the first one ended
    again.start();
    EXPECT_TRUE(again.shown("panel_DailyReward"));
}

TEST(MainMenu, StartEndsAnyTestDriveAndShowsTheMainCamera) {
    MenuRig r;
    // Both are set before the first frame, because the start is what must clear them. The checks
    // look for missing keys, not for default values.
    ConstantValues::Set_TestDriveIndex(2);
    ConstantValues::Set_Test_Player_Index(1);
    r.start();
    EXPECT_FALSE(r.w.engine().store().hasKey("Test_Drive_Car_"));
    EXPECT_FALSE(r.w.engine().store().hasKey("Try_Player_"));
    EXPECT_TRUE(r.shown("mainMenuCamera"));
    EXPECT_FALSE(r.shown("grageCamera"));
    // The rig creates its car models inactive, so an active one was switched on by the start.
    EXPECT_TRUE(r.carModels[0]->activeSelf()) << "the selected car stands in the showroom";
    EXPECT_TRUE(r.ads->asked(AdSite::MainMenuStart));
}

TEST(MainMenu, WalksFromTheMainPanelThroughTheShowroomsToTheLoadingPanel) {
    MenuRig r;
    r.start();
    // Without the spin wheel marker the start opens the daily reward, so the walk begins by
    // closing it.
    r.menu->Btn_Close_DailyReward();
    EXPECT_TRUE(r.shown("panel_Mainmenu"));

    r.menu->Btn_Open_CarSelection();
    EXPECT_FALSE(r.shown("panel_Mainmenu"));
    EXPECT_FALSE(r.shown("panel_Garage")) << "behind the overlay first";
    EXPECT_TRUE(r.shown("panel_fakeloading"));
    // The cameras change at once while the overlay covers the screen; only the panel waits for the
    // overlay to finish.
    EXPECT_TRUE(r.shown("grageCamera"));
    EXPECT_FALSE(r.shown("mainMenuCamera"));
    r.settle();
    EXPECT_TRUE(r.shown("panel_Garage"));

    r.menu->Btn_Open_PlayerSel();
    r.settle();
    EXPECT_TRUE(r.shown("panel_playerSelection"));
    EXPECT_TRUE(r.shown("playerCamera"));
    EXPECT_FALSE(r.shown("grageCamera"));

    // Each change of showroom runs the overlay anew, so each needs its own settle().
    r.menu->Btn_Close_PlayerSel();  // and back again
    r.settle();
    EXPECT_TRUE(r.shown("panel_Garage"));
    EXPECT_TRUE(r.shown("grageCamera"));
    r.menu->Btn_Open_PlayerSel();
    r.settle();

    r.menu->Btn_Open_ModePanel();
    r.settle();
    EXPECT_TRUE(r.shown("panel_ModSel"));
    EXPECT_FALSE(r.shown("panel_playerSelection"));
    r.menu->Btn_ModeSet(1);
    EXPECT_EQ(ConstantValues::modeNum(), 1);
    EXPECT_FALSE(r.shown("panel_ModSel"));
    EXPECT_TRUE(r.shown("panel_Loading"));
    EXPECT_TRUE(r.ads->asked(AdSite::ModeSet));
}

TEST(MainMenu, TheCoinOfferSendsOneRequestUntilItPays) {
    MenuRig r;
    r.start();
    r.menu->OpenAdPopup();
    r.menu->ShowAd();
    // Comes while the first request is still unpaid, so the count has to stay at 1.
    r.menu->ShowAd();
    EXPECT_EQ(r.ads->count(AdOperation::ShowRewradedAd), 1);
    EXPECT_TRUE(r.menu->rewardShowCashAd);

    ASSERT_TRUE(r.ads->grantNextReward());
    // The balance began at zero, so the whole 1500 is the reward.
    EXPECT_EQ(ConstantValues::CoinsTotal(), 1500);
    EXPECT_FALSE(r.shown("AdPopup"));
    EXPECT_TRUE(r.shown("RewardGivenPopup"));
    r.menu->RewardGiven();
    EXPECT_FALSE(r.shown("AdPanel"));

    r.menu->ShowAd();  // paid, so the offer may be asked for again
    EXPECT_EQ(r.ads->count(AdOperation::ShowRewradedAd), 2);
}

TEST(MainMenu, EarnCoinsPaysOncePerRequest) {
    MenuRig r;
    r.start();
    r.menu->Btn_EarnCoins();
    // Unlike ShowAd(), a second press here is a request of its own: two grants of 1500 make 3000.
    r.menu->Btn_EarnCoins();
    EXPECT_TRUE(r.ads->grantNextReward());
    EXPECT_TRUE(r.ads->grantNextReward());
    EXPECT_EQ(ConstantValues::CoinsTotal(), 3000);
}

TEST(MainMenu, StorePagesCarryTheIdentifierAsOneEncodedValue) {
    MenuRig r;
    r.start();
    // In a query a bare plus can be read as a space, and an ampersand would begin another
    // parameter, so both must arrive percent-encoded.
    r.w.engine().device().setApplicationId("com.city+roam");
    r.w.engine().store().setString("Developer_Id", "Road & Co");
    r.menu->Btn_RateUs();
    r.menu->Btn_MoreGames();
    // Ends in a slash, yet the expected page has a single slash before its path.
    r.w.engine().store().setString("Store_Address", "https://store.example/");
    r.menu->Btn_RateUs();
    // Not a web address, so this press opens nothing: four presses leave three entries in the
    // list.
    r.w.engine().store().setString("Store_Address", "javascript:alert(1)");
    r.menu->Btn_RateUs();
    // A cast to a reference throws if the world uses another kind of opener, which fails the test
    // right here.
    auto& opener = dynamic_cast<engine::RecordingUrlOpener&>(r.w.engine().urlOpener());
    EXPECT_EQ(opener.opened(),
              (std::vector<std::string>{
                  "https://play.google.com/store/apps/details?id=com.city%2Broam",
                  "https://play.google.com/store/apps/dev?id=Road%20%26%20Co",
                  "https://store.example/store/apps/details?id=com.city%2Broam",
              }));
}

TEST(MainMenu, TheNotEnoughCoinsPopupHoldsTheGarageCameraUntilClosed) {
    MenuRig r;
    r.start();
    r.menu->Btn_Open_CarSelection();
    r.settle();
    // Moves on to car 1, which costs 500 against a balance of zero, so the purchase is refused and
    // the popup opens.
    r.cars->Btn_Next();
    r.cars->Btn_BuyBus();
    EXPECT_TRUE(r.shown("panel_NoCoins"));
    EXPECT_FALSE(r.garageInput->enabled());
    r.menu->Btn_Close_NotEnoughCoisn();
    EXPECT_FALSE(r.shown("panel_NoCoins"));
    EXPECT_TRUE(r.garageInput->enabled());
}

TEST(MainMenu, InstanceIsTheLiveMenu) {
    {
        // The inner scope destroys the rig before the last check, which needs the pointer to be
        // cleared along with the menu.
        MenuRig r;
        r.start();
        EXPECT_EQ(MainMenu::instance, r.menu);
    }
    EXPECT_EQ(MainMenu::instance, nullptr);
}

}  // namespace
}  // namespace game
