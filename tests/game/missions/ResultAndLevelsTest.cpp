/*
 * Checks the loading percentage, the result panel with its rewards and ad answers, and the level
 * grid. The result tests lose a one-second mission to open the panel, wait out its reveal, then
 * press its buttons and answer ad requests by hand. The grid tests open and close a panel that
 * makes one button per frame and takes the reach of playable levels from the settings store.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/AdManager.h"
#include "game/core/ConstantValues.h"
#include "game/core/RecordingAdService.h"
#include "game/gameplay/GamePlay.h"
#include "game/missions/LevelBtn.h"
#include "game/missions/LvlSelction.h"
#include "game/missions/MissionLoading.h"
#include "game/missions/MissionsManager.h"
#include "game/missions/WinLosePanel.h"
#include "tests/game/missions/MissionRig.h"

namespace game {
namespace {

using engine::GameObject;
using testing_support::MissionRig;
using testing_support::TestWorld;

// Ties go to the even neighbour: 12.5 becomes 12, while 13.5 becomes 14. A fill of 0.999 already
// reads 100%, so the text can get there before the bar does.
TEST(MissionLoadingText, WholePercentHalvesToEven) {
    const struct {
        float fill;
        const char* text;
    } cases[] = {{0, "0%"}, {0.125f, "12%"}, {0.135f, "14%"}, {0.999f, "100%"}, {1, "100%"}};
    for (const auto& c : cases) EXPECT_EQ(MissionLoading::PercentText(c.fill), c.text) << c.fill;
}

// A lost stunts mission's result panel, with the reward ranges of the test.
class ResultPanelTest : public ::testing::Test {
protected:
    // A goal of one stunt that is never performed and one second on the timer make a sure loss.
    // The upper bounds are excluded, so the time reward is fixed at 50 and the total lies between
    // 100 + 50 = 150 and 199 + 50 = 249.
    ResultPanelTest() {
        rig.mm().missionData = {{MissionType::Stunts, 1, 1, "x"}};
        panel().lvlMinReward = 100;
        panel().lvlMaxReward = 200;
        panel().timeMinReward = 50;
        panel().timeMaxReward = 51;
    }
    WinLosePanel& panel() { return rig.losePanel(); }
    void lose() {
        ASSERT_TRUE(rig.waitForOffer());
        ASSERT_TRUE(rig.acceptAndRun());
        // One second of mission time, the hand-over, and a small margin.
        w.seconds(1 + MissionsManager::HandOverSeconds + 0.2);
        ASSERT_TRUE(panel().isActiveAndEnabled());
    }
    // The reveal, on real time while the game runs at 0.05.
    void reveal() { w.seconds(2 + panel().imageAnimtime + panel().animTime + 0.1); }
    RecordingAdService& ads() { return rig.roam().ads(); }

    TestWorld w;
    MissionRig rig{w};
};

TEST_F(ResultPanelTest, RevealsTheRewardsOnRealTimeAndCreditsTheTotalWhenClosed) {
    lose();
    ASSERT_FLOAT_EQ(w.engine().time().timeScale(), 0.05f);
    EXPECT_FALSE(panel().otherBtn[0]->activeSelf());
    reveal();
    const int total = panel().totalReward;
    EXPECT_GE(total, 150);
    EXPECT_LE(total, 249);
    EXPECT_EQ(panel().txt_timeReward->text(), "50");
    EXPECT_EQ(panel().txt_tottalReward->text(), std::to_string(total));
    EXPECT_TRUE(panel().otherBtn[0]->activeSelf());
    // Read after the reveal and before closing, since the coins are credited by the closing and
    // not by the reveal.
    const int before = ConstantValues::CoinsTotal();
    panel().Btn_Nothanks();
    EXPECT_EQ(ConstantValues::CoinsTotal(), before + total);
    EXPECT_EQ(rig.gp().txtCoinsCount->text(), std::to_string(before + total));
    // Closing hides the images and buttons again, so that the next opening starts its reveal from
    // nothing.
    for (const auto& o : panel().animImages) EXPECT_FALSE(o->activeSelf());
    for (const auto& o : panel().otherBtn) EXPECT_FALSE(o->activeSelf());
    EXPECT_TRUE(ads().sentEvent("nothanks"));
}

// Both presses leave a request open, but the first answer pays and closes the panel, so the second
// finds it shut. With a total of 150 the coins rise by 750; the plain total is not added on top.
TEST_F(ResultPanelTest, FiveTimesPaysOnceAndOnlyWhileItsPanelShows) {
    lose();
    reveal();
    const int total = panel().totalReward;
    const int before = ConstantValues::CoinsTotal();
    panel().Btn_5x_Coins();
    panel().Btn_5x_Coins();
    EXPECT_EQ(ConstantValues::CoinsTotal(), before) << "nothing before the ad is watched";
    ASSERT_TRUE(ads().grantNextReward());
    EXPECT_EQ(ConstantValues::CoinsTotal(), before + 5 * total);
    EXPECT_FALSE(panel().gameObject().activeSelf());
    EXPECT_FALSE(rig.mm().isMissionRunning);
    EXPECT_FLOAT_EQ(w.engine().time().timeScale(), 1);
    EXPECT_TRUE(ads().sentEvent("lvlwin_5xbtn"));
    ASSERT_TRUE(ads().grantNextReward());
    EXPECT_EQ(ConstantValues::CoinsTotal(), before + 5 * total) << "the second answer pays nothing";
}

TEST_F(ResultPanelTest, AFiveTimesAnswerAfterTheNextOpeningPaysNothing) {
    lose();
    reveal();
    panel().Btn_5x_Coins();
    panel().Btn_RestartMission();
    // Taken after the restart, because closing the panel has already credited the plain total. The
    // late answer may add nothing to that.
    const int before = ConstantValues::CoinsTotal();
    ASSERT_TRUE(ads().grantNextReward());
    EXPECT_EQ(ConstantValues::CoinsTotal(), before);
}

TEST_F(ResultPanelTest, GrantedRewardsNeedNoAdService) {
    AdManager::setGrantRewardsOption(true);
    lose();
    reveal();
    const int total = panel().totalReward;
    const int before = ConstantValues::CoinsTotal();
    panel().Btn_5x_Coins();
    // The option is set through a static call and outlasts this fixture, so it is switched off
    // before the checks to keep it from reaching later tests.
    AdManager::setGrantRewardsOption(false);
    EXPECT_EQ(ConstantValues::CoinsTotal(), before + 5 * total);
    EXPECT_EQ(ads().pendingRewards(), 0u) << "the service hears of it, with nothing to call";
    EXPECT_EQ(ads().count(AdOperation::ShowRewradedAd), 1);
}

TEST_F(ResultPanelTest, ClosedBeforeTheRevealEndsTheButtonsStayHiddenNextTime) {
    lose();
    // Half a second is well inside the reveal. The 3 s after the restart go past its planned end,
    // so a reveal that kept running would have switched the buttons on by then.
    w.seconds(0.5);
    panel().Btn_RestartMission();
    w.seconds(3);
    for (const auto& o : panel().otherBtn) EXPECT_FALSE(o->activeSelf());
}

TEST(ResultRewards, RangesDrawFromMinUpToMaxAndAnUpsideDownRangePaysTheMinimum) {
    TestWorld w;
    GameObject& o = w.object("panel");
    // Hidden, so the panel does not open; drawReward is called on it directly.
    o.setActive(false);
    auto& panel = o.addComponent<WinLosePanel>();
    std::set<int> seen;
    // With three possible values, 300 draws miss one of them with practically no chance, so the
    // set shows both ends of the range: 100 can occur, 103 cannot.
    for (int i = 0; i < 300; ++i) seen.insert(panel.drawReward(100, 103));
    EXPECT_EQ(seen, (std::set<int>{100, 101, 102}));
    EXPECT_EQ(panel.drawReward(50, 50), 50);
    EXPECT_EQ(panel.drawReward(80, 20), 80);
}

// The level grid under a store holding "Lvl_".
class LevelGridTest : public ::testing::Test {
protected:
    LevelGridTest() {
        w.engine().beginConstruction();
        GameObject& panel = w.object("LevelPanel");
        // Hidden before the grid component is added, so no buttons are made until open().
        panel.setActive(false);
        grid = &panel.addComponent<LvlSelction>();
        grid->levelCount = 10;
        grid->btnPar = &w.object("Grid", &panel);
        grid->btnPrefeb = {
            "LevelBtn", [](GameObject& b) {
                auto& l = b.addComponent<LevelBtn>();
                l.btn = &b.addComponent<engine::Button>();
                l.lvltxt = &b.engine().createObject("lvltxt", &b).addComponent<engine::TextLabel>();
                l.lvlLockimg = &b.engine().createObject("lock", &b);
                // The click callback holds a handle, not the bare pointer, and checks it, so a
                // press after the button's script is gone does nothing.
                const engine::Handle<LevelBtn> self(&l);
                l.btn->onClick.add([self] {
                    if (self) self->BtnClick();
                });
            }};
        w.engine().endConstruction();
    }

    // The first button is made on activation and the other nine take a frame each, so 11 frames
    // leave two to spare.
    void open() {
        grid->gameObject().setActive(true);
        w.frames(grid->levelCount + 1);
    }
    void close() { grid->gameObject().setActive(false); }
    // Looks at the children really present under the grid, inactive ones included, where listBtn
    // would not reveal leftovers from an earlier opening.
    std::vector<LevelBtn*> buttons() {
        std::vector<LevelBtn*> out;
        w.frame();  // the last opening's buttons are gone at the end of a frame
        grid->btnPar->getComponentsInChildren(out, true);
        return out;
    }
    int playable() {
        int n = 0;
        for (const auto& b : grid->listBtn) n += b->btn->interactable();
        return n;
    }

    TestWorld w;
    LvlSelction* grid = nullptr;
};

// The first level is playable even with nothing stored. A locked level shows its lock in place of
// its number.
TEST_F(LevelGridTest, AnEmptyStoreOpensOnlyTheFirstLevel) {
    open();
    ASSERT_EQ(grid->listBtn.size(), 10u);
    EXPECT_EQ(playable(), 1);
    EXPECT_EQ(grid->listBtn[0]->lvltxt->text(), "1");
    EXPECT_TRUE(grid->listBtn[1]->lvlLockimg->activeSelf());
    EXPECT_FALSE(grid->listBtn[1]->lvltxt->gameObject().activeSelf());
}

TEST_F(LevelGridTest, PressingALevelStoresItAndAReopeningMakesNoDuplicates) {
    // Stored levels count from zero: 5 opens indices 0 to 5, six buttons, and the last one is
    // labelled "6".
    w.engine().store().setInt("Lvl_", 5);
    open();
    EXPECT_EQ(playable(), 6);
    EXPECT_EQ(grid->listBtn[5]->lvltxt->text(), "6");
    // Pressing index 2 overwrites the stored 5, so the reopened grid has three playable levels
    // instead of six.
    grid->listBtn[2]->btn->click();
    EXPECT_EQ(ConstantValues::lvlCurrent(), 2);
    close();
    EXPECT_TRUE(grid->listBtn.empty());
    open();
    EXPECT_EQ(playable(), 3);
    EXPECT_EQ(buttons().size(), 10u);
}

// One button on activation and three more frames make four. The frames after closing would add
// further buttons if the filling went on; the reopened grid must start at level 0 again and hold
// exactly ten.
TEST_F(LevelGridTest, OneButtonPerFrameAndClosingHalfWayStops) {
    grid->gameObject().setActive(true);
    EXPECT_EQ(grid->listBtn.size(), 1u) << "the first at once";
    w.frames(3);
    EXPECT_EQ(grid->listBtn.size(), 4u);
    close();
    w.frames(3);
    open();
    ASSERT_EQ(grid->listBtn.size(), 10u);
    EXPECT_EQ(grid->listBtn[0]->lvlId, 0);
    EXPECT_EQ(buttons().size(), 10u);
}

}  // namespace
}  // namespace game
