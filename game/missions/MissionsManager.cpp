/*
 * Runs a mission from offer to result. While the game is played, update() first waits to offer a
 * random mission, and later counts its time down and checks its goal. Accepting places the car and
 * opens the loading panel, whose end calls StartMission_Counting(); the countdown begins only
 * after the count-in. The flags isMissionRunning, canCountRemaingtime and decided_ tell these
 * stages apart. Winning or failing sets decided_ at once and hands over to GamePlay after a delay,
 * while leaving by the exit button returns to waiting for the next offer.
 */
#include "game/missions/MissionsManager.h"

#include <cmath>
#include <memory>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/device/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/text/Format.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/AdManager.h"
#include "game/core/EventForwarder.h"
#include "game/core/SoundManager.h"
#include "game/gameplay/CarController.h"
#include "game/gameplay/GamePlay.h"
#include "game/gameplay/Visibility.h"
#include "game/missions/GrowIn.h"

namespace game {

namespace {

void setText(const engine::Handle<engine::TextLabel>& label, std::string_view text) {
    if (label) label->setText(text);
}

void adRequest(AdSite site, AdManager::Reward onReward = {}) {
    if (AdManager::instance) AdManager::instance->Request(site, std::move(onReward));
}

void playSound(SoundName name) {
    if (SoundManager::instance) SoundManager::instance->Sound_Play_Once(name);
}

// Looked up anew at each use, since the current car can change or be missing; null when there is
// no car or no body.
engine::Rigidbody* carBody() {
    GamePlay* gp = GamePlay::instance;
    if (!gp || !gp->currentCar) return nullptr;
    return gp->currentCar->carRb.get();
}

// The count-in lasts the lead, then txtAnimtime plus the hold for each object, then the tail. With
// four objects and a txtAnimtime of 0.6 that is 0.5 + 4 * 1.0 + 0.2 = 4.7 seconds.
constexpr float CountInLead = 0.5f;
constexpr float CountInHold = 0.4f;
constexpr float CountInTail = 0.2f;
constexpr int CountInNumbers = 3;  // the objects after these say "GO"

}  // namespace

void MissionsManager::start() {
    show(paenlRemaiingTime, false);
    show(paenlMissionState, false);
    // Shown only while a mission's timer runs.
    show(exitMission, false);
}

void MissionsManager::update() {
    GamePlay* gp = GamePlay::instance;
    if (!gp || !gp->isPlayingGame) return;
    const float dt = engine().time().deltaTime();

    if (!isMissionRunning) {
        if (missionData.empty() || stuntPoints.empty()) {
            if (!emptyListWarned_)
                engine().log().warning(
                    "MissionsManager: no missions or no start points; no mission is offered");
            emptyListWarned_ = true;
            return;
        }
        // An offer taken now would move or make a car the exit or switch is working on.
        if (gp->changingCar()) return;
        // Adds up only while the game is played and no mission is offered or running, so the wait
        // for an offer leaves out other time.
        eslapedTime += dt;
        if (eslapedTime > static_cast<float>(missionStartTime)) {
            engine().time().setTimeScale(popupTimescale);
            show(panelMission, true);
            // Set as soon as the offer opens, not on acceptance; otherwise the next frame would
            // offer again and draw another mission behind the popup.
            isMissionRunning = true;
            GetMission();
        }
        return;
    }

    // Nothing counts before the count-in has ended or after the result is known.
    if (!canCountRemaingtime || decided_) return;
    missionRemainingTime -= dt;
    setText(txt_remaining_time, CountdownTimer(missionRemainingTime));
    // The goal first: one passed in the frame the time runs out still wins.
    if (currentMission.missionType == MissionType::Speed) CarSpeedCount();
    if (currentMission.missionType == MissionType::AirTime) AirTimeCounting();
    // A win just above sets decided_, which keeps the same frame from also failing the mission.
    if (!decided_ && missionRemainingTime <= 0) fail();
}

void MissionsManager::GetMission() {
    if (missionData.empty()) return;
    // The result is used directly as an index, so the upper bound must be exclusive and the list
    // not empty.
    const int i = engine().random().range(0, static_cast<int>(missionData.size()));
    currentMission = missionData[static_cast<std::size_t>(i)];
    hasMission = true;
    setText(txtMissionObj, currentMission.missionObj);
}

// Starts the mission that was offered, or draws one if none has been drawn yet. All refusals come
// before the first change of state, so a refused call leaves the offer as it was.
void MissionsManager::Accept_Mission() {
    GamePlay* gp = GamePlay::instance;
    if (gp && gp->changingCar()) {
        engine().log().warning("MissionsManager: a mission cannot start while the car changes");
        return;
    }
    if (!hasMission) GetMission();
    if (!hasMission || stuntPoints.empty()) {
        engine().log().warning("MissionsManager: no mission or no start point to start");
        return;
    }

    isMissionRunning = true;
    // Keeps update() from counting during loading and the count-in; MissionCountDown() turns it on
    // again.
    canCountRemaingtime = false;
    decided_ = false;
    // An earlier exit whose ad never answered must not block leaving this one.
    ExitMissionRewardBool = false;
    // Gives each accepted mission its own number, by which Btn_ExitMission() recognises an ad
    // answer meant for an earlier one.
    ++run_;
    show(panelLoading, true);
    show(panelMission, false);

    UpdateAllText();
    if (gp) gp->Click_Sound();

    tempStuntPoint = engine().random().range(0, static_cast<int>(stuntPoints.size()));
    const engine::Handle<engine::GameObject>& point =
        stuntPoints[static_cast<std::size_t>(tempStuntPoint)];
    // An existing car is moved to the start point; without one, Set_MissionCar() is given the same
    // place.
    if (gp && point) {
        engine::Transform& at = point->transform();
        if (gp->currentCar)
            gp->currentCar->transform().setPositionAndRotation(at.position(), at.rotation());
        else
            gp->Set_MissionCar(at);
    }
    // Fetched after the placement, so it finds the body of whichever car is current by now. Zero
    // velocities keep the car from carrying its earlier motion to the start point.
    if (engine::Rigidbody* body = carBody()) {
        body->setKinematic(false);
        body->setVelocity({0, 0, 0});
        body->setAngularVelocity({0, 0, 0});
    }
    isMissionStarting = true;

    EventForwarder::Send_Event("mission_accepted");
    adRequest(AdSite::AcceptMission);
}

// With the elapsed time back at zero, the next offer needs the full missionStartTime again.
void MissionsManager::Btn_Mission_Reject() {
    eslapedTime = 0;
    engine().time().setTimeScale(1);
    isMissionRunning = false;
    show(panelMission, false);
    if (GamePlay::instance) GamePlay::instance->Click_Sound();
    EventForwarder::Send_Event("mission_rejected");
}

void MissionsManager::StartMission_Counting() {
    // Holds the car along Z during the count-in; OnComplete_Counting() lifts the constraint.
    if (engine::Rigidbody* body = carBody())
        body->setConstraints(engine::RigidbodyConstraints::FreezePositionZ);
    // MissionLoading set the scale to 0, so game time has to run again before the count-in.
    engine().time().setTimeScale(1);
    if (GamePlay::instance) GamePlay::instance->OffCamAndCanvas();
    show(countingPopup, true);
    startRoutine(CountDown());
}

engine::Routine MissionsManager::CountDown() {
    int count = 0;
    co_await engine::seconds(CountInLead);
    engine::TweenManager& tweens = engine::TweenManager::of(engine());
    for (const engine::Handle<engine::GameObject>& number : txtCounting) {
        ++count;
        if (number) growIn(tweens, *number, txtAnimtime);
        // The count is raised before this test, so objects 1 to 3 play the counting sound and the
        // fourth plays the go sound.
        playSound(count <= CountInNumbers ? SoundName::Counting : SoundName::Go);
        co_await engine::seconds(txtAnimtime + CountInHold);
        show(number, false);
    }
    co_await engine::seconds(CountInTail);
    isMissionStarting = false;
    OnComplete_Counting();
}

void MissionsManager::OnComplete_Counting() {
    SetMissionIcon();
    if (GamePlay* gp = GamePlay::instance) {
        show(gp->panelGameplay, true);
        gp->SetCarControls(true);
    }
    MissionCountDown();
    if (engine::Rigidbody* body = carBody())
        body->setConstraints(engine::RigidbodyConstraints::None);
}

// Zeroes the counters of all mission types and loads the full time before counting is allowed, so
// nothing from an earlier mission counts toward this one.
void MissionsManager::MissionCountDown() {
    earnPoint = 0;
    airTimeCounting = 0;
    carSpeedCount = 0;
    prevSpeed = 0;
    missionRemainingTime = static_cast<float>(currentMission.missionTime);
    show(paenlRemaiingTime, true);
    show(paenlMissionState, true);
    show(exitMission, true);
    setText(txt_remaining_time, CountdownTimer(missionRemainingTime));
    canCountRemaingtime = true;
    decided_ = false;
    engine().time().setTimeScale(1);
    // Comes after the reset, so the line starts from zero progress.
    UpdateAllText();
}

void MissionsManager::SetMissionIcon() {
    if (!missionIcon) return;
    switch (currentMission.missionType) {
        case MissionType::Stunts:
            missionIcon->setSprite(stuntIcon);
            break;
        case MissionType::AirTime:
            missionIcon->setSprite(airTimeIcon);
            break;
        case MissionType::Speed:
            missionIcon->setSprite(speedIcon);
            break;
    }
}

void MissionsManager::UpdateAllText() {
    const std::string goal = " / " + std::to_string(currentMission.pointCount);
    switch (currentMission.missionType) {
        case MissionType::Stunts:
            setText(txt_Mission_State, "Stunt Count : " + std::to_string(earnPoint) + goal);
            break;
        case MissionType::AirTime:
            setText(txt_Mission_State,
                    "Air Time : " +
                        engine::Format::fixed(airTimeCounting, 1, engine().device().region()) +
                        goal);
            break;
        case MissionType::Speed:
            setText(txt_Mission_State, "Car Speed : 0" + goal);
            break;
    }
}

// With isMissionRunning true and the countdown off, update() neither offers a mission nor counts
// one.
void MissionsManager::ResetData() {
    isMissionRunning = true;
    canCountRemaingtime = false;
    eslapedTime = 0;
    missionRemainingTime = static_cast<float>(currentMission.missionTime);
    clearMissionHud();
}

void MissionsManager::StuntCount() {
    if (!counting() || !hasMission || currentMission.missionType != MissionType::Stunts) return;
    ++earnPoint;
    setText(txt_Mission_State, "Stunt Count : " + std::to_string(earnPoint) + " / " +
                                   std::to_string(currentMission.pointCount));
    // Reaching the goal is enough here, while air time and speed must exceed theirs: with a goal
    // of 3, the third landing wins.
    if (earnPoint >= currentMission.pointCount) win();
}

// Adds one frame's time per call, so it must be called once in each airborne frame. The text and
// the goal check follow in AirTimeCounting().
void MissionsManager::UpdateAirTime() {
    if (!counting() || currentMission.missionType != MissionType::AirTime) return;
    airTimeCounting += engine().time().deltaTime();
}

void MissionsManager::UpdateCarSpeed(int carSpeed) {
    if (!counting() || currentMission.missionType != MissionType::Speed) return;
    carSpeedCount = carSpeed;
}

void MissionsManager::AirTimeCounting() {
    if (!counting() || !hasMission || currentMission.missionType != MissionType::AirTime) return;
    stateLine_.assign("Air Time: ");
    stateLine_ += engine::Format::fixed(airTimeCounting, 1, engine().device().region());
    stateLine_ += " / ";
    stateLine_ += std::to_string(currentMission.pointCount);
    setText(txt_Mission_State, stateLine_);
    if (airTimeCounting > static_cast<float>(currentMission.pointCount)) win();
}

void MissionsManager::CarSpeedCount() {
    if (!counting() || currentMission.missionType != MissionType::Speed) return;
    // prevSpeed holds the best reading so far, so the text only ever rises. With a goal of 120,
    // readings of 90, 80 and 121 show 90, skip 80, then show 121 and win; exactly 120 does not
    // win.
    if (carSpeedCount <= prevSpeed) return;
    stateLine_.assign("Car Speed : ");
    stateLine_ += std::to_string(carSpeedCount);
    stateLine_ += " / ";
    stateLine_ += std::to_string(currentMission.pointCount);
    setText(txt_Mission_State, stateLine_);
    if (carSpeedCount > currentMission.pointCount) win();
    prevSpeed = carSpeedCount;
}

std::string MissionsManager::CountdownTimer(float timeInSeconds) {
    // A negative or NaN time reads "00:00"; update() can pass a value just below zero in the last
    // frame.
    const double t = std::isnan(timeInSeconds) || timeInSeconds < 0 ? 0.0 : timeInSeconds;
    // Whole hours are dropped and fractions cut off: 65.9 gives "01:05" and 3725 gives "02:05".
    const auto minutes = static_cast<long long>(std::floor(std::fmod(t, 3600.0) / 60.0));
    const auto seconds = static_cast<long long>(std::floor(std::fmod(t, 60.0)));
    return engine::Format::zeroPadded(minutes, 2) + ":" + engine::Format::zeroPadded(seconds, 2);
}

void MissionsManager::win() {
    decided_ = true;
    GamePlay* gp = GamePlay::instance;
    // Stops update() at its first check, so no offer or countdown runs while the result is shown.
    if (gp) gp->isPlayingGame = false;
    show(winPopUp, true);
    if (gp) show(gp->panelGameplay, false);
    closeExitPopupForOutcome();
    invokeAfter("GameWon", HandOverSeconds, [this] { GameWon(); });
}

void MissionsManager::fail() {
    decided_ = true;
    GamePlay* gp = GamePlay::instance;
    if (gp) gp->isPlayingGame = false;
    // Drops a hand-over still pending under this name, so LvlFail() is not reached twice.
    cancelInvoke("lvlFail");
    show(failPopUp, true);
    invokeAfter("lvlFail", HandOverSeconds, [this] { lvlFail(); });
    if (gp) show(gp->panelGameplay, false);
    closeExitPopupForOutcome();
}

// The popup changed the time scale when it opened, so closing it here must restore 1. When it is
// not open, the time scale is left alone.
void MissionsManager::closeExitPopupForOutcome() {
    if (!exitPopup || !exitPopup->activeSelf()) return;
    exitPopup->setActive(false);
    engine().time().setTimeScale(1);
}

void MissionsManager::GameWon() {
    show(winPopUp, false);
    show(exitMission, false);
    if (GamePlay::instance) GamePlay::instance->LvlWon();
}

void MissionsManager::lvlFail() {
    show(exitMission, false);
    if (GamePlay::instance) GamePlay::instance->LvlFail();
    show(failPopUp, false);
}

void MissionsManager::Btn_Popup_ExitMission() {
    // The popup opens only while a mission counts, so the time scale is not changed during loading
    // or the count-in.
    if (!counting()) return;
    if (GamePlay::instance) GamePlay::instance->Click_Sound();
    show(exitPopup, true);
    engine().time().setTimeScale(ExitPopupTimeScale);
    adRequest(AdSite::PopupExitMission);
}

void MissionsManager::Btn_CloseExitPopup() {
    show(exitPopup, false);
    engine().time().setTimeScale(1);
    adRequest(AdSite::CloseExitPopup);
}

void MissionsManager::Btn_ExitMission() {
    // Further presses are ignored while a request waits; exitHandler() or the next accepted
    // mission clears the flag.
    if (ExitMissionRewardBool) return;
    ExitMissionRewardBool = true;
    EventForwarder::Send_Event("exitmission");
    if (!AdManager::instance) return;
    // The answer may come late, or twice from a faulty service: it leaves only the mission it
    // was asked for, once.
    const engine::Handle<MissionsManager> self(this);
    const int run = run_;
    // Held by shared pointer so that copies of the handler see the same flag, and it outlives this
    // call.
    auto answered = std::make_shared<bool>(false);
    AdManager::instance->Request(AdSite::ExitMission, [self, run, answered] {
        if (*answered || !self) return;
        *answered = true;
        // If the exit was asked for in run 4 and run 5 has since begun, the answer is dropped and
        // the newer mission's flags stay untouched.
        if (self->run_ != run) return;
        self->exitHandler();
    });
}

void MissionsManager::exitHandler() {
    // Cleared before the check below, so the button works again even when this answer changes
    // nothing else.
    ExitMissionRewardBool = false;
    // The mission was won or lost while the ad ran: its result stands.
    if (decided_ || !canCountRemaingtime) return;
    clearMissionHud();
    show(exitMission, false);
    // Zero elapsed time and isMissionRunning false put update() back to waiting for an offer from
    // the beginning.
    eslapedTime = 0;
    isMissionRunning = false;
    canCountRemaingtime = false;
    show(exitPopup, false);
    engine().time().setTimeScale(1);
    adRequest(AdSite::ExitMissionDone);
}

void MissionsManager::clearMissionHud() {
    show(paenlRemaiingTime, false);
    show(paenlMissionState, false);
}

}  // namespace game
