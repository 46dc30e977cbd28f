/*
 * Turns ad requests and analytics events into text lines for the callback given at construction.
 * The ad methods differ only in the operation word they pass to request, and that word goes into
 * the output as it stands, so changing one changes what a play script has to match.
 */
#include "app/TracedAdService.h"

namespace app {

// An empty placement leaves no trailing space, and a reward adds a suffix: "ad ShowBigBanner shop
// with reward".
void TracedAdService::request(std::string_view operation, std::string_view placement,
                              bool reward) {
    std::string text = "ad " + std::string(operation);
    if (!placement.empty()) text += " " + std::string(placement);
    if (reward) text += " with reward";
    line_(std::move(text));
}

void TracedAdService::showBanner(std::string_view p) { request("ShowBanner", p); }
void TracedAdService::showBigBanner(std::string_view p) { request("ShowBigBanner", p); }
void TracedAdService::hideBigBanner(std::string_view p) { request("HideBigBanner", p); }
void TracedAdService::showMediumBanner(std::string_view p) { request("ShowMediumBanner", p); }
void TracedAdService::showInterstitial(std::string_view p) { request("ShowInter", p); }
// No ad is watched, so the handler is dropped unrun, as without a service.
void TracedAdService::showRewarded(std::string_view p, Reward onEarned) {
    request("ShowRewradedAd", p, static_cast<bool>(onEarned));
}
void TracedAdService::showInterstitialOrRewarded(std::string_view p, Reward onDone) {
    request("ShowInter_Or_Rewarded", p, static_cast<bool>(onDone));
}
void TracedAdService::logEvent(std::string_view name) { line_("event " + std::string(name)); }

}  // namespace app
