/*
 * Follows a mission from the offer clock through accepting, loading, count-in and running timer to
 * the outcome, the result panel and back to free roam. In the fixture, run() installs one mission
 * and carries it to the running timer; tests then feed stunt, air-time or speed readings to the
 * manager and step frames. handOver() passes the pause between the outcome and its result panel.
 * Tests outside the fixture cover the timer text, empty mission lists and the count-in sounds.
 */
#include "game/missions/MissionsManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/ConstantValues.h"
#include "game/core/RecordingAdService.h"
#include "game/core/SoundManager.h"
#include "game/gameplay/CarController.h"
#include "game/gameplay/GamePlay.h"
#include "game/missions/MissionLoading.h"
#include "game/missions/WinLosePanel.h"
#include "tests/game/missions/MissionRig.h"

namespace game {
namespace {

using testing_support::MissionRig;
using testing_support::TestWorld;

// Fractions are cut off, not rounded, so 59.9 stays at 00:59. Whole hours drop out: 3725 s is 1 h
// 2 min 5 s and reads 02:05. Negative time reads as zero.
TEST(CountdownTimer, MinutesAndSecondsWithoutHours) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{-3, "00:00"}, {0, "00:00"}, {59.9f, "00:59"}, {60, "01:00"}, {3725, "02:05"}};
    for (const auto& c : cases) EXPECT_EQ(MissionsManager::CountdownTimer(c.seconds), c.text);
}

class MissionsTest : public ::testing::Test {
protected:
    // The default is a speed mission with goal 120 and 30 s on the timer; run() replaces it where
    // a test needs another kind.
    explicit MissionsTest(std::vector<MissionData> missions = {{MissionType::Speed, 120, 30,
                                                                "Top 120"}})
        : rig(w, std::move(missions)) {}

    MissionsManager& mm() { return rig.mm(); }
    GamePlay& gp() { return rig.gp(); }
    engine::Time& time() { return w.engine().time(); }
    // An unset handle counts as not shown, so a false result does not prove that the object
    // exists.
    bool shown(const engine::Handle<engine::GameObject>& o) { return o && o->activeSelf(); }
    std::string state() { return mm().txt_Mission_State->text(); }
    // With a single entry in the list, the offered mission is known in advance. The ASSERT lines
    // end just this helper, not the calling test, which carries on with its next statement.
    void run(MissionType type, int goal, int seconds = 30) {
        mm().missionData = {{type, goal, seconds, "goal"}};
        ASSERT_TRUE(rig.waitForOffer());
        ASSERT_TRUE(rig.acceptAndRun());
    }
    // Past the 2 s hand-over.
    void handOver() { w.seconds(MissionsManager::HandOverSeconds + 0.1); }

    // Must stay above the rig: members are built in declaration order, and the rig takes this
    // world in its constructor.
    TestWorld w;
    MissionRig rig;
};

// Stops 0.1 s short of the start time, where no offer may show yet, then leaves 30 frames to cross
// it.
TEST_F(MissionsTest, OfferComesOncePlayHasLastedLongerThanTheStartTime) {
    w.seconds(MissionRig::StartAfter - 0.1);
    EXPECT_FALSE(shown(mm().panelMission));
    ASSERT_TRUE(rig.waitForOffer(30));
    EXPECT_TRUE(mm().isMissionRunning);
    EXPECT_FLOAT_EQ(time().timeScale(), mm().popupTimescale);
    EXPECT_EQ(mm().txtMissionObj->text(), "Top 120");
}

// Ten seconds is twice the wait for an offer, so a clock that ignored isPlayingGame would clearly
// have moved.
TEST_F(MissionsTest, ClocksStandStillWhileThePlayerIsNotPlaying) {
    gp().isPlayingGame = false;
    const float before = mm().eslapedTime;
    w.seconds(MissionRig::StartAfter * 2);
    EXPECT_FLOAT_EQ(mm().eslapedTime, before);
}

// The second wait is a full one again: nothing after 4.8 s, then an offer within the next 30
// frames. Had the clock kept its old value, the offer would be back almost at once.
TEST_F(MissionsTest, RejectRestartsTheOfferClock) {
    ASSERT_TRUE(rig.waitForOffer());
    mm().Btn_Mission_Reject();
    EXPECT_FALSE(shown(mm().panelMission));
    EXPECT_FALSE(mm().isMissionRunning);
    EXPECT_FLOAT_EQ(time().timeScale(), 1);
    EXPECT_TRUE(rig.roam().ads().sentEvent("mission_rejected"));
    w.seconds(MissionRig::StartAfter - 0.2);
    EXPECT_FALSE(shown(mm().panelMission));
    EXPECT_TRUE(rig.waitForOffer(30));
}

TEST_F(MissionsTest, AcceptLoadsOnTheStartPointThenCountsInAndRunsTheTimer) {
    ASSERT_TRUE(rig.waitForOffer());
    mm().Accept_Mission();
    EXPECT_TRUE(shown(mm().panelLoading));
    EXPECT_FALSE(shown(mm().panelMission));
    // Game time stands still during loading, yet the fill has to finish; if it ran on scaled time,
    // the count-in below would never come.
    EXPECT_FLOAT_EQ(time().timeScale(), 0);
    EXPECT_TRUE(mm().isMissionStarting);
    ASSERT_TRUE(gp().currentCar) << "on foot, the selected car is made at the start point";
    // tempStuntPoint is the index of the start point in use, so the check holds whichever of the
    // two was taken.
    const engine::Vec3 at = mm().stuntPoints[mm().tempStuntPoint]->transform().position();
    EXPECT_NEAR(gp().currentCar->transform().position().x, at.x, 0.01);
    EXPECT_NEAR(gp().currentCar->transform().position().z, at.z, 0.01);

    ASSERT_TRUE(rig.roam().base().stepUntil([&] { return shown(mm().countingPopup); }));
    EXPECT_FALSE(shown(mm().panelLoading));
    EXPECT_EQ(rig.loading().txtLoading->text(), "100%");
    EXPECT_FLOAT_EQ(time().timeScale(), 1);
    // The constraint holds the car while the numbers run and is lifted once the timer starts, as
    // checked further down.
    EXPECT_TRUE(gp().currentCar->carRb->constraints() ==
                engine::RigidbodyConstraints::FreezePositionZ);
    EXPECT_FALSE(shown(gp().panelGameplay));

    ASSERT_TRUE(rig.roam().base().stepUntil([&] { return mm().counting(); }));
    EXPECT_FALSE(mm().isMissionStarting);
    EXPECT_TRUE(gp().currentCar->carRb->constraints() == engine::RigidbodyConstraints::None);
    EXPECT_TRUE(shown(gp().panelGameplay));
    EXPECT_TRUE(shown(mm().paenlRemaiingTime));
    EXPECT_TRUE(shown(mm().exitMission));
    EXPECT_EQ(mm().missionIcon->sprite(), "icon_speed");
    EXPECT_EQ(state(), "Car Speed : 0 / 120");
    for (const auto& n : mm().txtCounting) EXPECT_FALSE(shown(n));
    // One frame takes the time just below 30 s, and the cut-off fraction makes that 00:29.
    w.frame();
    EXPECT_EQ(mm().txt_remaining_time->text(), "00:29");
}

TEST_F(MissionsTest, StuntsMissionIsWonOnTheThirdCountedLanding) {
    mm().StuntCount();  // before any mission: nothing to count
    run(MissionType::Stunts, 3);
    EXPECT_EQ(mm().missionIcon->sprite(), "icon_stunt");
    EXPECT_EQ(state(), "Stunt Count : 0 / 3");
    mm().StuntCount();
    mm().StuntCount();
    EXPECT_EQ(state(), "Stunt Count : 2 / 3");
    EXPECT_FALSE(shown(mm().winPopUp));
    // The call itself settles the mission: the pop-up is up and play has stopped without a frame
    // in between. The result panel follows only after the hand-over.
    mm().StuntCount();
    EXPECT_TRUE(shown(mm().winPopUp));
    EXPECT_FALSE(gp().isPlayingGame);
    EXPECT_FALSE(shown(gp().panelGameplay));
    mm().StuntCount();  // after the outcome: counts for nothing
    EXPECT_EQ(mm().earnPoint, 3);
    handOver();
    EXPECT_FALSE(shown(mm().winPopUp));
    EXPECT_FALSE(shown(mm().exitMission));
    EXPECT_TRUE(shown(gp().panelWin));
    // Game time crawls behind the result panel, so anything the panel shows has to run on real
    // time.
    EXPECT_FLOAT_EQ(time().timeScale(), 0.05f);
    EXPECT_FALSE(shown(mm().paenlRemaiingTime)) << "the result panel's ResetData";
}

// The comparison is strict: exactly 5.0 s against a goal of 5 is not yet a win.
TEST_F(MissionsTest, AirTimeMustExceedTheGoal) {
    run(MissionType::AirTime, 5);
    EXPECT_EQ(state(), "Air Time : 0.0 / 5");
    // Written straight into the field, because summing up frame times might not land exactly on
    // the goal.
    mm().airTimeCounting = 5.0f;
    w.frame();
    EXPECT_EQ(state(), "Air Time: 5.0 / 5");
    EXPECT_FALSE(shown(mm().winPopUp));
    mm().UpdateAirTime();  // one airborne frame more
    w.frame();
    EXPECT_TRUE(shown(mm().winPopUp));
}

// The steps build on each other and must keep their order. 90 sets the best, 60 is ignored, 120
// equals the goal without winning, its repeat changes nothing, and 121 wins.
TEST_F(MissionsTest, SpeedMissionTakesOnlyANewBestAndWinsAboveTheGoal) {
    run(MissionType::Speed, 120);
    const struct {
        int reading;
        const char* label;
        bool won;
    } steps[] = {{90, "Car Speed : 90 / 120", false},
                 {60, "Car Speed : 90 / 120", false},  // below the best: not even the label
                 {120, "Car Speed : 120 / 120", false},
                 {120, "Car Speed : 120 / 120", false},
                 {121, "Car Speed : 121 / 120", true}};
    for (const auto& s : steps) {
        mm().UpdateCarSpeed(s.reading);
        w.frame();
        EXPECT_EQ(state(), s.label) << s.reading;
        EXPECT_EQ(shown(mm().winPopUp), s.won) << s.reading;
    }
}

// UpdateAirTime is called once in each phase before the timer, and neither call may leave a trace
// by the time counting() turns true.
TEST_F(MissionsTest, ReadingsOutsideTheRunningTimerCountForNothing) {
    mm().missionData = {{MissionType::AirTime, 5, 30, "goal"}};
    ASSERT_TRUE(rig.waitForOffer());
    mm().Accept_Mission();
    mm().UpdateAirTime();  // loading
    ASSERT_TRUE(rig.roam().base().stepUntil([&] { return shown(mm().countingPopup); }));
    mm().UpdateAirTime();  // count-in
    ASSERT_TRUE(rig.roam().base().stepUntil([&] { return mm().counting(); }));
    EXPECT_FLOAT_EQ(mm().airTimeCounting, 0);
}

// No reading is fed in, so the single second on the timer runs out after 1.1 s and the mission is
// lost. The hand-over must then open the lose panel and leave the win panel shut.
TEST_F(MissionsTest, TimeRunningOutFailsAndHandsOverOnce) {
    run(MissionType::Speed, 120, 1);
    w.seconds(1.1);
    EXPECT_TRUE(shown(mm().failPopUp));
    EXPECT_FALSE(gp().isPlayingGame);
    EXPECT_EQ(mm().txt_remaining_time->text(), "00:00");
    handOver();
    EXPECT_FALSE(shown(mm().failPopUp));
    EXPECT_TRUE(shown(gp().panelLose));
    EXPECT_FALSE(shown(gp().panelWin));
}

TEST_F(MissionsTest, GoalPassedInTheTimeOutFrameWinsAlone) {
    for (MissionType type : {MissionType::Speed, MissionType::AirTime}) {
        SCOPED_TRACE(static_cast<int>(type));
        // Both passes share one world, so the panels and the two flags are put back by hand; with
        // isMissionRunning still set, no new offer would come for run().
        gp().panelWin->setActive(false);
        gp().panelLose->setActive(false);
        mm().isMissionRunning = false;
        gp().isPlayingGame = true;
        run(type, 5);
        // One millisecond is less than a frame, so the timer runs out in the very next one. The
        // readings 200 and 6 both exceed the goal of 5, and the win has to take precedence.
        mm().missionRemainingTime = 0.001f;
        if (type == MissionType::Speed)
            mm().UpdateCarSpeed(200);
        else
            mm().airTimeCounting = 6;
        w.frame();
        EXPECT_TRUE(shown(mm().winPopUp));
        EXPECT_FALSE(shown(mm().failPopUp));
        handOver();
        EXPECT_TRUE(shown(gp().panelWin));
        EXPECT_FALSE(shown(gp().panelLose));
        // Closes the panel the way a player would and returns to free roam, ready for the second
        // pass.
        rig.winPanel().Btn_Nothanks();
    }
}

TEST_F(MissionsTest, ExitPopupRunsTheTimerAtATenthAndAnOutcomeClosesIt) {
    run(MissionType::Stunts, 1, 30);
    mm().Btn_Popup_ExitMission();
    EXPECT_TRUE(shown(mm().exitPopup));
    EXPECT_FLOAT_EQ(time().timeScale(), 0.1f);
    const float before = mm().missionRemainingTime;
    // Two real seconds at a tenth of the speed take 0.2 s off the mission timer.
    w.seconds(2);
    EXPECT_NEAR(before - mm().missionRemainingTime, 0.2, 0.01);
    mm().Btn_CloseExitPopup();
    EXPECT_FLOAT_EQ(time().timeScale(), 1);

    mm().Btn_Popup_ExitMission();
    // The goal is 1, so this single stunt wins while the exit pop-up is still open and has slowed
    // the game.
    mm().StuntCount();
    EXPECT_FALSE(shown(mm().exitPopup));
    EXPECT_FLOAT_EQ(time().timeScale(), 1) << "the hand-over runs at full speed";
}

// Leaving hangs on the ad's answer. The first press marks the request as waiting in
// ExitMissionRewardBool, which is why the second press adds no further request; the answer clears
// the mark, ends the mission and starts the offer clock from zero.
TEST_F(MissionsTest, LeavingWaitsForTheAdAndGoesBackToFreeRoam) {
    run(MissionType::Stunts, 3);
    RecordingAdService& ads = rig.roam().ads();
    mm().Btn_Popup_ExitMission();
    mm().Btn_ExitMission();
    mm().Btn_ExitMission();  // waiting already: no second request
    EXPECT_TRUE(ads.sentEvent("exitmission"));
    EXPECT_EQ(ads.pendingRewards(), 1u);
    EXPECT_TRUE(mm().counting()) << "nothing happens before the facade answers";
    ASSERT_TRUE(ads.grantNextReward());
    EXPECT_FALSE(mm().isMissionRunning);
    EXPECT_FALSE(mm().ExitMissionRewardBool);
    EXPECT_FALSE(shown(mm().exitPopup));
    EXPECT_FALSE(shown(mm().exitMission));
    EXPECT_FALSE(shown(mm().paenlMissionState));
    EXPECT_FLOAT_EQ(time().timeScale(), 1);
    EXPECT_FLOAT_EQ(mm().eslapedTime, 0);
}

TEST_F(MissionsTest, ALateExitAnswerLeavesAWonMissionsResultAlone) {
    run(MissionType::Stunts, 1);
    mm().Btn_ExitMission();
    mm().StuntCount();
    // The answer arrives after the win but before the hand-over has finished. It must neither end
    // the mission nor keep the win panel from opening.
    ASSERT_TRUE(rig.roam().ads().grantNextReward());
    handOver();
    EXPECT_TRUE(shown(gp().panelWin));
    EXPECT_TRUE(mm().isMissionRunning) << "the offer clock stays stopped behind the panel";
}

// A waiting exit request belongs to the mission it was made in. Starting the next mission clears
// the waiting mark, so leaving can be asked for again while the old request is still open.
TEST_F(MissionsTest, AnUnansweredExitDoesNotBlockLeavingTheNextMission) {
    run(MissionType::Stunts, 1);
    mm().Btn_ExitMission();  // the facade never answers
    mm().StuntCount();
    handOver();
    rig.winPanel().Btn_RestartMission();
    ASSERT_TRUE(rig.roam().base().stepUntil([&] { return mm().counting(); }));
    EXPECT_FALSE(mm().ExitMissionRewardBool);
    mm().Btn_ExitMission();
    // One request from the replaced mission and one from the current one. They are answered oldest
    // first, so the first grant must change nothing and the second ends the mission.
    EXPECT_EQ(rig.roam().ads().pendingRewards(), 2u);
    rig.roam().ads().grantNextReward();  // the old one: its mission is over
    EXPECT_TRUE(mm().counting());
    rig.roam().ads().grantNextReward();
    EXPECT_FALSE(mm().isMissionRunning);
}

TEST_F(MissionsTest, RestartReplaysTheMissionFromAFreshStartPointWithCountersReset) {
    run(MissionType::Stunts, 2);
    mm().StuntCount();
    mm().StuntCount();
    handOver();
    const int coinsBefore = ConstantValues::CoinsTotal();
    // Sound is paused while the result panel is up, and closing the panel has to resume it.
    ASSERT_TRUE(engine::AudioSystem::of(w.engine()).paused());
    // Makes the random draws from here on repeatable. The position check below reads
    // tempStuntPoint and so does not depend on which point the seed yields.
    w.engine().random().reseed(7);
    rig.winPanel().Btn_RestartMission();
    EXPECT_FALSE(shown(gp().panelWin));
    EXPECT_GT(ConstantValues::CoinsTotal(), coinsBefore) << "closing credits the reward";
    EXPECT_FALSE(engine::AudioSystem::of(w.engine()).paused());
    EXPECT_TRUE(shown(mm().panelLoading));
    EXPECT_EQ(mm().earnPoint, 2) << "counters reset only at the end of the count-in";
    ASSERT_TRUE(rig.roam().base().stepUntil([&] { return mm().counting(); }));
    EXPECT_EQ(mm().earnPoint, 0);
    EXPECT_EQ(state(), "Stunt Count : 0 / 2");
    const engine::Vec3 at = mm().stuntPoints[mm().tempStuntPoint]->transform().position();
    // Looser than the 0.01 in the accept test, which looks while game time is stopped; here the
    // world has run through the count-in since the car was placed.
    EXPECT_NEAR(gp().currentCar->transform().position().x, at.x, 0.5);
}

TEST_F(MissionsTest, NoThanksGoesBackToFreeRoamAndTheOfferClockStartsAgain) {
    run(MissionType::Stunts, 1);
    mm().StuntCount();
    handOver();
    rig.winPanel().Btn_Nothanks();
    EXPECT_FALSE(mm().isMissionRunning);
    EXPECT_TRUE(gp().isPlayingGame);
    EXPECT_FLOAT_EQ(time().timeScale(), 1);
    EXPECT_TRUE(shown(gp().panelGameplay));
    // Counts from the closing of the panel: 4.8 s pass without an offer, and the next 30 frames
    // bring it.
    w.seconds(MissionRig::StartAfter - 0.2);
    EXPECT_FALSE(shown(mm().panelMission));
    EXPECT_TRUE(rig.waitForOffer(30));
}

TEST_F(MissionsTest, NoOfferIsTakenWhileTheCarChanges) {
    // The player has to sit in a car first, or _ExitCar would have nothing to leave and no change
    // would be under way.
    CarController& car = rig.roam().driveNewCar();
    (void)car;
    // Just short of the start time, where a clock still running during the change would soon bring
    // an offer.
    mm().eslapedTime = MissionRig::StartAfter - 0.05f;
    gp()._ExitCar();
    ASSERT_TRUE(gp().changingCar());
    const float before = mm().eslapedTime;
    w.frame();
    EXPECT_FLOAT_EQ(mm().eslapedTime, before);
    mm().Accept_Mission();
    EXPECT_FALSE(shown(mm().panelLoading));
}

// Empties one list per pass and leaves the other filled, so either one alone must be enough to
// hold back the offer. Fifteen seconds is three full waits, yet the log may name the reason once.
TEST(MissionsWithoutContent, EmptyListsMakeNoOfferAndSaySoOnce) {
    for (bool noPoints : {false, true}) {
        TestWorld w;
        MissionRig rig(w);
        if (noPoints)
            rig.mm().stuntPoints.clear();
        else
            rig.mm().missionData.clear();
        w.seconds(MissionRig::StartAfter * 3);
        EXPECT_FALSE(rig.mm().panelMission->activeSelf());
        // Each comparison adds 0 or 1, so this ends up as the number of log entries containing the
        // phrase.
        int said = 0;
        for (const auto& entry : w.log().entries())
            said += entry.text.find("no missions or no start points") != std::string::npos;
        EXPECT_EQ(said, 1);
    }
}

// Five count-in objects: the fourth and the fifth say "GO".
TEST(CountIn, NumbersUpToThreeCountAndTheRestSayGo) {
    for (int objects : {4, 5}) {
        // The sound manager knows just one of the two sounds per pass, so the number of one-shots
        // tells how often that sound was asked for.
        for (SoundName only : {SoundName::Counting, SoundName::Go}) {
            TestWorld w;
            engine::Engine& e = w.engine();
            e.beginConstruction();
            engine::GameObject& root = w.object("SoundManager");
            auto* effects = &w.object("Effects", &root).addComponent<engine::AudioSource>();
            auto& sound = root.addComponent<SoundManager>();
            sound.musicSource = &w.object("Music", &root).addComponent<engine::AudioSource>();
            sound.soundSource = effects;
            sound.soundData = {{only, engine::AudioClip::silent("beep", 30)}};
            e.endConstruction();
            MissionRig rig(w, {{MissionType::Stunts, 1, 30, "x"}});
            // The rig brings four count-in objects; the pass for five appends one more behind
            // "GO".
            while (static_cast<int>(rig.mm().txtCounting.size()) < objects)
                rig.mm().txtCounting.emplace_back(&w.object("extra"));
            ASSERT_TRUE(rig.waitForOffer());
            ASSERT_TRUE(rig.acceptAndRun());
            // Three numbers sound in either case. What remains says "GO": 4 - 3 = 1 time with four
            // objects, 5 - 3 = 2 times with five.
            const int expected = only == SoundName::Counting ? 3 : objects - 3;
            EXPECT_EQ(effects->oneShotCount(), expected) << objects;
        }
    }
}

}  // namespace
}  // namespace game
