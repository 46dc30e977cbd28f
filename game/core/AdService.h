#pragma once

#include <functional>
#include <string_view>

namespace game {

// What the game asks of an ad and analytics service. AdManager is the only caller; a real
// service implements this and is handed to AdManager::useService, and no screen changes.
//
// `placement` names the moment of the game that asks (see AdRequests.h); it is empty for the
// requests whose kind the caller fixes itself. Every call must return at once. A reward
// handler may be invoked at most once per request, and only on the main thread: a service
// whose SDK calls back from elsewhere hands the call over to the main thread first.
class AdService {
public:
    using Reward = std::function<void()>;

    virtual ~AdService() = default;

    virtual void showBanner(std::string_view placement) = 0;
    virtual void showBigBanner(std::string_view placement) = 0;
    virtual void hideBigBanner(std::string_view placement) = 0;
    virtual void showMediumBanner(std::string_view placement) = 0;
    virtual void showInterstitial(std::string_view placement) = 0;
    // `onEarned` runs once the player has watched the ad to its end.
    virtual void showRewarded(std::string_view placement, Reward onEarned) = 0;
    // Either kind, whichever is ready; `onDone` runs once the ad is over.
    virtual void showInterstitialOrRewarded(std::string_view placement, Reward onDone) = 0;
    virtual void logEvent(std::string_view name) = 0;
};

}  // namespace game
