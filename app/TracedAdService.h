#pragma once

#include <functional>
#include <string>

#include "game/core/AdService.h"

namespace app {

// The ad service of a headless run: nothing is shown and no reward is paid, as with no service
// connected, but every request and analytics event becomes a line of the run's output
// ("ad ShowBanner gameplay_start", "event pause_btn") that a play script can check.
class TracedAdService final : public game::AdService {
public:
    using Line = std::function<void(std::string)>;
    explicit TracedAdService(Line line) : line_(std::move(line)) {}

    void showBanner(std::string_view placement) override;
    void showBigBanner(std::string_view placement) override;
    void hideBigBanner(std::string_view placement) override;
    void showMediumBanner(std::string_view placement) override;
    void showInterstitial(std::string_view placement) override;
    void showRewarded(std::string_view placement, Reward onEarned) override;
    void showInterstitialOrRewarded(std::string_view placement, Reward onDone) override;
    void logEvent(std::string_view name) override;

private:
    void request(std::string_view operation, std::string_view placement, bool reward = false);

    Line line_;
};

}  // namespace app
