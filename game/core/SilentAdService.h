#pragma once

#include "game/core/AdService.h"

namespace game {

// No ad service is connected: nothing is shown, nothing is recorded and no reward handler is
// ever invoked, so rewards that depend on an ad are never granted.
class SilentAdService final : public AdService {
public:
    void showBanner(std::string_view placement) override;
    void showBigBanner(std::string_view placement) override;
    void hideBigBanner(std::string_view placement) override;
    void showMediumBanner(std::string_view placement) override;
    void showInterstitial(std::string_view placement) override;
    void showRewarded(std::string_view placement, Reward onEarned) override;
    void showInterstitialOrRewarded(std::string_view placement, Reward onDone) override;
    void logEvent(std::string_view name) override;
};

}  // namespace game
