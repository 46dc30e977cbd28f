#include "game/core/SilentAdService.h"

namespace game {

void SilentAdService::showBanner(std::string_view) {}
void SilentAdService::showBigBanner(std::string_view) {}
void SilentAdService::hideBigBanner(std::string_view) {}
void SilentAdService::showMediumBanner(std::string_view) {}
void SilentAdService::showInterstitial(std::string_view) {}
// The handler is dropped unseen: no ad was watched, so nothing is owed.
void SilentAdService::showRewarded(std::string_view, Reward) {}
void SilentAdService::showInterstitialOrRewarded(std::string_view, Reward) {}
void SilentAdService::logEvent(std::string_view) {}

}  // namespace game
