#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class TextLabel;
}  // namespace engine

namespace dailyrewards {

// The package's own screen: the day the next claim takes and what it pays, and the claim
// button, which takes presses only while today's reward is still there.
class DailyRewardsScreen : public engine::Component {
public:
    engine::Handle<engine::TextLabel> txtDay;
    engine::Handle<engine::TextLabel> txtReward;
    engine::Handle<engine::Button> btnClaim;

    void onEnable() override;
    // False when there was nothing to claim (no calendar in the scene, or taken today).
    bool Claim();

private:
    void refresh();
};

}  // namespace dailyrewards
