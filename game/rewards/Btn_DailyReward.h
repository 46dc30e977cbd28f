#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/text/DateTime.h"

namespace engine {
class Button;
class GameObject;
class Image;
class TextLabel;
}  // namespace engine

namespace game {

class DailyReward;

// One entry of the daily reward calendar: claimed, claimable or locked, counting down to the
// midnight it opens on while locked.
class Btn_DailyReward : public engine::Component {
public:
    engine::Handle<engine::GameObject> simpleImage;
    engine::Handle<engine::GameObject> claimedObj;
    engine::Handle<engine::GameObject> highlightImage;
    engine::Handle<engine::GameObject> blackLayer;
    engine::Handle<engine::Image> cashImage;
    engine::Handle<engine::Button> btn;
    engine::Handle<engine::TextLabel> txtDayCount;
    engine::Handle<engine::TextLabel> txtRewardCount;
    engine::Handle<engine::TextLabel> txtTimeCount;
    bool canShowTime = false;
    engine::DateTime claimedDate;

    // The main menu's daily reward panel, which a press claims from.
    engine::Handle<DailyReward> panel_DailyReward;

    void update() override;

    void Btn_Claimed();
    void RewardClaimed();
    void CanClaimReward();
    void LockedReward();
    void RemainingTimeForNextDay();

private:
    void setState(bool simple, bool highlight, bool claimed, bool countdown, bool black,
                  bool interactable);
};

}  // namespace game
