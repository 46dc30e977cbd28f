#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/missions/MissionData.h"

namespace engine {
class GameObject;
class Image;
class TextLabel;
class Transform;
}  // namespace engine

namespace game {

// The timed missions of the free roam: after missionStartTime seconds of play it offers one
// mission of the scene's list; an accepted mission puts the car on a start point, fills the
// loading panel, counts in and runs its timer until the goal is passed (win) or the time is up
// (failure). Win and failure hand over to the gameplay controller 2 s later.
//
// Exactly one outcome per run: a goal passed in the frame the time runs out wins. The counters
// count only while the timer runs and no outcome is decided.
class MissionsManager : public engine::Component {
public:
    // Scene values.
    engine::Handle<engine::GameObject> panelMission;
    engine::Handle<engine::GameObject> panelLoading;
    engine::Handle<engine::GameObject> paenlRemaiingTime;
    engine::Handle<engine::GameObject> paenlMissionState;
    engine::Handle<engine::GameObject> exitMission;
    engine::Handle<engine::GameObject> winPopUp;
    engine::Handle<engine::GameObject> failPopUp;
    engine::Handle<engine::GameObject> exitPopup;
    engine::Handle<engine::Image> missionIcon;
    std::string stuntIcon;
    std::string speedIcon;
    std::string airTimeIcon;
    engine::Handle<engine::TextLabel> txtMissionObj;
    engine::Handle<engine::TextLabel> txt_remaining_time;
    engine::Handle<engine::TextLabel> txt_Mission_State;
    std::vector<MissionData> missionData;
    std::vector<engine::Handle<engine::GameObject>> stuntPoints;
    engine::Handle<engine::GameObject> countingPopup;
    std::vector<engine::Handle<engine::GameObject>> txtCounting;
    float txtAnimtime = 0.5f;
    float popupTimescale = 0;
    int missionStartTime = 60;

    // State.
    bool isMissionRunning = false;
    float eslapedTime = 0;
    MissionData currentMission;
    bool hasMission = false;  // currentMission holds a mission of the list
    float missionRemainingTime = 0;
    bool canCountRemaingtime = false;
    int tempStuntPoint = 0;
    bool isMissionStarting = false;
    bool ExitMissionRewardBool = false;
    int earnPoint = 0;
    float airTimeCounting = 0;
    int carSpeedCount = 0;
    int prevSpeed = 0;

    static constexpr float HandOverSeconds = 2;
    static constexpr float ExitPopupTimeScale = 0.1f;

    void start() override;
    void update() override;

    void GetMission();
    void Accept_Mission();
    void Btn_Mission_Reject();
    void StartMission_Counting();
    engine::Routine CountDown();
    void OnComplete_Counting();
    void MissionCountDown();
    void SetMissionIcon();
    void UpdateAllText();
    void ResetData();

    // Fed by the driving HUD.
    void StuntCount();
    void UpdateAirTime();
    void UpdateCarSpeed(int carSpeed);
    void AirTimeCounting();
    void CarSpeedCount();

    // "mm:ss" of the time left; whole hours are dropped.
    static std::string CountdownTimer(float timeInSeconds);

    void GameWon();
    void lvlFail();

    void Btn_Popup_ExitMission();
    void Btn_CloseExitPopup();
    void Btn_ExitMission();

    // The timer runs and nothing is decided yet: what the counters wait for.
    bool counting() const { return isMissionRunning && canCountRemaingtime && !decided_; }

private:
    void win();
    void fail();
    // An outcome closes the exit pop-up, so its tenth of speed does not stretch the hand-over.
    void closeExitPopupForOutcome();
    void exitHandler();
    void clearMissionHud();

    bool decided_ = false;
    bool emptyListWarned_ = false;
    // Grows with every start, so an exit answered after its mission ended changes nothing.
    int run_ = 0;
    // The counter's line, written in place each frame so that counting costs no allocation.
    std::string stateLine_;
};

}  // namespace game
