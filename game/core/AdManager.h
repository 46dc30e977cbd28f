#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "game/core/AdRequests.h"

namespace game {

class AdService;

// The facade every ad and analytics request of the game goes through. Each operation hands
// the request to the service and returns at once; the service decides whether anything shows.
// Until a real service is given (useService), a silent one drops everything, so a reward
// handler is never called and rewards that depend on an ad are not granted.
//
// One instance, kept across scene loads; a later one destroys itself. Callers test
// `instance` and skip the request when there is none.
class AdManager : public engine::Component {
public:
    using Reward = std::function<void()>;

    static AdManager* instance;

    AdManager();
    ~AdManager() override;

    void awake() override;
    void onDestroy() override;

    void ShowBanner();
    void ShowBigBanner();
    void HideBigBanner();
    void ShowInter();
    // `callback` runs once the reward is earned, if ever.
    void ShowRewradedAd(Reward callback);
    void ShowInter_Or_Rewarded(Reward callback);
    void Send_Event(std::string_view eventMsg);
    // For the application manager's hook of the garage screens.
    void ShowMediumBanner();

    // A request of the kind the ad plan (AdRequestTable) gives to that moment. Moments that
    // pay a reward pass their handler; the others pass none.
    void Request(AdSite site, Reward onReward = {});

    // Without an ad service a player could never earn a rewarded ad: with `--grant-rewards`, or
    // the stored setting, every rewarded request is granted at once through its own handler
    // (the service still hears of the request, without a handler to call).
    static void setGrantRewardsOption(bool on) { grantRewardsOption_ = on; }
    static bool grantsRewards();

    AdService& service() { return *service_; }
    // Puts a service behind the facade (a connected one, or a recording one in tests).
    template <class T>
    T& useService(std::unique_ptr<T> service) {
        T& ref = *service;
        replaceService(std::move(service));
        return ref;
    }

private:
    void replaceService(std::unique_ptr<AdService> service);
    void rewarded(AdOperation operation, std::string_view placement, Reward callback);

    static bool grantRewardsOption_;

    std::unique_ptr<AdService> service_;
};

}  // namespace game
