#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/text/DateTime.h"

namespace engine {
class Button;
class GameObject;
class TextLabel;
}  // namespace engine

namespace game {

class FortuneWheel;

// When the fortune wheel may be spun for free: once per cooldown, counted in universal time
// from the last free spin, so a time-zone change moves nothing. During the cooldown the claim
// button offers a spin for watching a video instead.
class TimerForSpin : public engine::Component {
public:
    static TimerForSpin* _instance;

    engine::Handle<FortuneWheel> spin;
    std::string TimerForWhat = "Spin";
    bool canClaimReward = false;
    float claimCooldown = 24;   // hours
    float claimDeadLine = 200;  // hours; an older stored spin is forgotten
    engine::Handle<engine::Button> ClaimBtn;
    engine::Handle<engine::GameObject> DemiSpinBtn;
    std::vector<engine::Handle<engine::TextLabel>> Status;
    bool isGiveReward = false;
    engine::Handle<engine::GameObject> watchVideoPanal;
    engine::Handle<engine::GameObject> doublerewardpannel;
    engine::Handle<engine::GameObject> lightobject;

    ~TimerForSpin() override;

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDestroy() override;

    // Universal time of the last free spin. A stored text that does not read counts as none
    // and is replaced at the next free spin.
    std::optional<engine::DateTime> lastClaimTime() const;
    void setLastClaimTime(std::optional<engine::DateTime> utc);

    void ClaimReward();
    void UpdateRewardState();
    void UpdateRewardUI();
    void textUpdate(const std::string& status);
    // The video offer: its spin comes only through a rewarded request of the ad facade.
    void Btn_WatchVideo();
    void rewardDone();
    void noPress();
    void SpinTemp();
    void watch_video() {}

    // Hours, minutes and seconds left as "HH:MM:SS", the hours in total (a two-day wait reads
    // 47:59:59); a span at or below zero reads 00:00:00.
    static std::string countdown(const engine::TimeSpan& left);

private:
    engine::Routine StateUpdater();
    std::string key() const;
    void showOffer(bool on);
    int offerShown_ = 0;  // counts openings, so a reward of a closed offer pays nothing
};

}  // namespace game
