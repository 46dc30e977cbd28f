#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "game/core/StoredKeys.h"
#include "game/rewards/SpinWheelData.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ParticleSystem;
class TextLabel;
}  // namespace engine

namespace game {

class SpinWheelParts;

// The daily spin wheel: one free spin per local calendar day. A spin turns the wheel fast,
// slows it over `spinDuration`, creeps on to the chosen part's angle and pays that part.
class SpinWheel : public engine::Component {
public:
    static SpinWheel* instance;

    float radius = 1;
    engine::Color gizmoColor{0, 1, 0, 1};
    int objectCount = 10;
    engine::Vec3 startPosition{};
    engine::Handle<engine::GameObject> partsParent;
    engine::Prefab objectToSpawn;  // one part, carrying a SpinWheelParts
    std::vector<engine::Handle<SpinWheelParts>> listParts;
    float spinDuration = 5;
    float maxSpinSpeed = 500;
    float minSpinSpeed = 50;
    std::vector<SpinWheelData> data;
    engine::Handle<engine::ParticleSystem> rewardParticals;
    engine::Handle<engine::GameObject> nextdaytimerParent;
    engine::Handle<engine::GameObject> nextDaytimer;
    engine::Handle<engine::Button> spinBtn;
    engine::Handle<engine::GameObject> panelReward;
    engine::Handle<engine::Image> rewardImage;
    engine::Handle<engine::TextLabel> rewardText;
    engine::Handle<engine::Image> currentRewardImage;
    float targetAngle = 0;
    SpinWheelData currentReward;
    int currentDay = 0;

    static constexpr std::string_view lastClaimedDateKey =
        StoredKeys::SpinWheelLastClaimedDate.text;
    static constexpr std::string_view isRewardCollectedKey = StoredKeys::SpinWheelCollected.text;
    static constexpr std::string_view prevCollectedDayKey = StoredKeys::SpinWheelPrevDay.text;
    static constexpr std::string_view keyComefromSpin = StoredKeys::ComingFromSpinWheel.text;
    static constexpr std::string_view remianingSpinKey = StoredKeys::RemaingSpin.text;

    SpinWheel();
    ~SpinWheel() override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void CreateParts();
    void DestroyBtn();
    void SpawnObjectsAroundCircle();

    int remainingSpin() const;
    void CheckDay();
    void UpdateUI();
    void UpdateRemainingSpin();
    bool IsSpinRewardCollected() const;
    void ClaimReward();
    void UpdateCurrentReward(int partId);
    engine::Routine SpinWheelAnim();

    void BtnSpnWheel();
    void Btn_5X_Rewrad();
    void BtnClose_RewardPAnel();
    void BtnRewardSpin();
    void BtnBack();
    void SendEvent(std::string_view msg);

    bool spinning() const { return spinning_; }
    // The wheel's rotation about z, 0 to 360 degrees.
    float wheelAngle() const;

    // Seconds the wheel rests before it pays.
    static constexpr float PayDelaySeconds = 1;
    // The creep stops within this many degrees of the target.
    static constexpr float StopWindow = 1;

private:
    SpinWheelData chosenReward() const;

    int chosen_ = -1;  // the part the running or last spin stops on
    bool spinning_ = false;
    int spins_ = 0;  // grows with every spin; an ad answer pays only the spin that asked
    bool fiveTimesPaid_ = false;
    bool extraSpinGranted_ = false;
};

}  // namespace game
