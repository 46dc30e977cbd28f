#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/AdRequests.h"
#include "game/core/AdService.h"

namespace game {

// One request as the service received it.
struct AdCall {
    AdOperation operation;
    std::string placement;  // empty for requests of a fixed kind
    std::string event;      // Send_Event only
    bool withReward = false;
};

// Keeps every request instead of showing it, so a test can check what a screen asked for.
// Reward handlers are kept too: grantNextReward plays the part of a connected service whose ad
// was watched. Grant only while the screen that asked still exists.
class RecordingAdService final : public AdService {
public:
    void showBanner(std::string_view placement) override;
    void showBigBanner(std::string_view placement) override;
    void hideBigBanner(std::string_view placement) override;
    void showMediumBanner(std::string_view placement) override;
    void showInterstitial(std::string_view placement) override;
    void showRewarded(std::string_view placement, Reward onEarned) override;
    void showInterstitialOrRewarded(std::string_view placement, Reward onDone) override;
    void logEvent(std::string_view name) override;

    const std::vector<AdCall>& calls() const { return calls_; }
    // The analytics events, in order.
    std::vector<std::string> events() const;
    int count(AdOperation operation) const;
    // Whether that operation was asked for at that placement.
    bool asked(AdOperation operation, std::string_view placement) const;
    // Whether the moment asked for what the ad plan gives it.
    bool asked(AdSite site) const;
    bool sentEvent(std::string_view name) const;
    void clear();

    std::size_t pendingRewards() const { return rewards_.size(); }
    // Runs the oldest handler not yet run, once; false when none waits.
    bool grantNextReward();

private:
    void record(AdOperation operation, std::string_view placement, Reward reward = {});

    std::vector<AdCall> calls_;
    std::vector<Reward> rewards_;
};

}  // namespace game
