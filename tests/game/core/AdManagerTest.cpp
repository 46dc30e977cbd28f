/*
 * Checks the path of an ad request: callers reach the one AdManager component directly or through
 * EventForwarder and GameManager, and it passes the request on to the service it holds. The
 * fixture swaps in a RecordingAdService, whose record of calls, events and unpaid rewards the
 * tests read back. Rewards are paid when that service grants them, or at once when granting is
 * switched on. Two tests do without the fixture, to cover the default silent service and a world
 * with no AdManager.
 */
#include "game/core/AdManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/AdRequests.h"
#include "game/core/ConstantValues.h"
#include "game/core/EventForwarder.h"
#include "game/core/GameManager.h"
#include "game/core/RecordingAdService.h"
#include "game/core/SilentAdService.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using testing_support::TestWorld;

TEST(AdManagerSilent, ReturnsAtOnceAndNeverCallsAHandler) {
    TestWorld w;
    AdManager& ads = w.object("AdManager").addComponent<AdManager>();
    ASSERT_NE(dynamic_cast<SilentAdService*>(&ads.service()), nullptr);
    int granted = 0;
    auto reward = [&granted] { ++granted; };
    ads.ShowBanner();
    ads.ShowBigBanner();
    ads.HideBigBanner();
    ads.ShowInter();
    ads.ShowRewradedAd(reward);
    ads.ShowInter_Or_Rewarded(reward);
    ads.Send_Event("pause_btn");
    // A handler goes only to sites that take one; the others get an empty reward.
    for (const AdRequestRule& rule : AdRequestTable)
        ads.Request(rule.site, siteTakesReward(rule.site) ? AdManager::Reward(reward) : nullptr);
    w.seconds(1);
    EXPECT_EQ(granted, 0);
}

class AdManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager = &w.object("AdManager").addComponent<AdManager>();
        // The manager owns the service from here on; ads is a borrowed pointer for reading the
        // record, valid while the manager keeps that service.
        ads = &manager->useService(std::make_unique<RecordingAdService>());
    }
    TestWorld w;
    AdManager* manager = nullptr;
    RecordingAdService* ads = nullptr;
};

TEST_F(AdManagerTest, IsOneInstanceThatSurvivesSceneLoads) {
    ASSERT_EQ(AdManager::instance, manager);
    // The scene brings its own AdManager, so loading it puts a second one beside the first. The
    // newcomer has to go, and the first keeps its place as the instance.
    w.engine().scenes().add(
        1, "Menu", [](engine::Scene& s) { s.createObject("AdManager").addComponent<AdManager>(); });
    w.engine().scenes().load(1);
    w.frames(2);
    EXPECT_EQ(AdManager::instance, manager);
    EXPECT_EQ(w.engine().findAllNamed("AdManager").size(), 1u);
    EXPECT_EQ(&manager->service(), ads) << "the survivor keeps its service";

    w.engine().destroy(manager->gameObject());
    w.frame();
    EXPECT_EQ(AdManager::instance, nullptr);
}

TEST_F(AdManagerTest, FixedKindRequestsReachTheServiceAsAsked) {
    manager->ShowBanner();
    manager->ShowBigBanner();
    manager->HideBigBanner();
    manager->ShowInter();
    manager->ShowRewradedAd([] {});
    manager->ShowInter_Or_Rewarded([] {});
    manager->Send_Event("spinwheel_back");
    std::vector<AdOperation> ops;
    for (const AdCall& c : ads->calls()) ops.push_back(c.operation);
    EXPECT_EQ(ops,
              (std::vector<AdOperation>{
                  AdOperation::ShowBanner, AdOperation::ShowBigBanner, AdOperation::HideBigBanner,
                  AdOperation::ShowInter, AdOperation::ShowRewradedAd,
                  AdOperation::ShowInter_Or_Rewarded, AdOperation::Send_Event}));
    EXPECT_EQ(ads->events(), std::vector<std::string>{"spinwheel_back"});
    // Two of the seven requests carried a handler, and neither has been paid yet.
    EXPECT_EQ(ads->pendingRewards(), 2u);
}

TEST_F(AdManagerTest, EveryMomentAsksForWhatTheAdPlanGivesIt) {
    for (const AdRequestRule& rule : AdRequestTable) {
        SCOPED_TRACE(std::string(rule.placement));
        // Without clearing, calls()[0] would still be the first rule's call on later passes.
        ads->clear();
        manager->Request(rule.site, siteTakesReward(rule.site) ? [] {} : AdManager::Reward{});
        ASSERT_EQ(ads->calls().size(), 1u);
        EXPECT_EQ(ads->calls()[0].operation, rule.operation);
        EXPECT_EQ(ads->calls()[0].placement, rule.placement);
        EXPECT_EQ(ads->calls()[0].withReward, siteTakesReward(rule.site));
    }
}

TEST_F(AdManagerTest, AConnectedServiceThatGrantsARewardRunsTheHandlerOnce) {
    int coins = 0;
    manager->Request(AdSite::EarnCoins, [&coins] { coins += 1500; });
    EXPECT_EQ(coins, 0) << "nothing is paid before the ad is watched";
    EXPECT_TRUE(ads->grantNextReward());
    // Only one reward was waiting, so a second grant finds nothing and the 1500 coins are added
    // once.
    EXPECT_FALSE(ads->grantNextReward());
    EXPECT_EQ(coins, 1500);
}

TEST_F(AdManagerTest, AHandlerGivenToAMomentThatPaysNothingIsDroppedWithAWarning) {
    bool called = false;
    manager->Request(AdSite::Pause, [&called] { called = true; });
    EXPECT_EQ(ads->pendingRewards(), 0u);
    EXPECT_TRUE(w.log().contains("cannot pay a reward"));
    EXPECT_FALSE(called);
}

TEST_F(AdManagerTest, ForwardersAndTheApplicationManagerHooksReachTheFacade) {
    GameManager& gm = w.object("GameManager").addComponent<GameManager>();
    EventForwarder::Send_Event("mission_accepted");
    GameManager::LogEvent("Velmar_SelectedFaceMask_2");
    gm.ShowMediumBanner();
    gm.ShowInterstetial();  // only a pending mark: nothing is asked
    EXPECT_EQ(ads->events(),
              (std::vector<std::string>{"mission_accepted", "Velmar_SelectedFaceMask_2"}));
    EXPECT_EQ(ads->count(AdOperation::ShowMediumBanner), 1);
    // Two events and one medium banner make three.
    EXPECT_EQ(ads->calls().size(), 3u);
}

TEST(AdManagerMissing, CallersThatSkipTheFacadeDoNotCrash) {
    TestWorld w;
    // The static instance must have been cleared when the worlds of earlier tests ended, or the
    // calls below would reach a manager after all.
    ASSERT_EQ(AdManager::instance, nullptr);
    EventForwarder::Send_Event("pause_btn");
    GameManager::LogEvent("Velmar_SelectedFaceMask_0");
    w.object("GameManager").addComponent<GameManager>().ShowMediumBanner();
    SUCCEED();
}

// Without an ad service a player may still earn rewarded ads: the option or the stored setting
// grants each rewarded request at once, through its own handler, and nothing else.
TEST_F(AdManagerTest, GrantingPaysEveryRewardedRequestOnceAtOnce) {
    // The two switches are tried one at a time: the end of each pass turns both off, so the second
    // pass proves that the stored setting works without the option.
    for (bool byOption : {true, false}) {
        SCOPED_TRACE(byOption);
        if (byOption) AdManager::setGrantRewardsOption(true);
        else ConstantValues::set_GrantRewards(true);
        int granted = 0;
        const AdManager::Reward reward = [&granted] { ++granted; };
        manager->ShowRewradedAd(reward);
        manager->ShowInter_Or_Rewarded(reward);
        manager->Request(AdSite::ExitMission, reward);
        manager->ShowInter();
        // Three, from the two rewarded calls and the ExitMission request; ShowInter takes no
        // handler and pays nothing.
        EXPECT_EQ(granted, 3);
        EXPECT_EQ(ads->pendingRewards(), 0u) << "a service that answers too cannot pay twice";
        // Paying at once does not replace the request: the service is still asked, but has no
        // reward left to hold.
        EXPECT_TRUE(ads->asked(AdSite::ExitMission));
        AdManager::setGrantRewardsOption(false);
        ConstantValues::set_GrantRewards(false);
        ads->clear();
    }
    // With both switches off the handler waits in the service again instead of running.
    manager->ShowRewradedAd([] { FAIL() << "granted while off"; });
    EXPECT_EQ(ads->pendingRewards(), 1u);
}

}  // namespace
}  // namespace game
