/*
 * Turns the game's ad and event requests into calls on one AdService, which exists from
 * construction on. The plain operations send an empty placement, while Request takes both
 * operation and placement from the ad plan. Both reward routes meet in rewarded(), which settles
 * whether the service or this class runs the handler. Callers reach the object through the static
 * instance, set in awake().
 */
#include "game/core/AdManager.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/AdService.h"
#include "game/core/ConstantValues.h"
#include "game/core/SilentAdService.h"

namespace game {

AdManager* AdManager::instance = nullptr;
bool AdManager::grantRewardsOption_ = false;

// The in-memory option is tested first, so the stored setting is read only while the option is
// off.
bool AdManager::grantsRewards() {
    return grantRewardsOption_ || ConstantValues::GrantRewards();
}

void AdManager::rewarded(AdOperation operation, std::string_view placement, Reward callback) {
    const bool grant = grantsRewards();
    // When granting, the service gets an empty handler and callback stays intact for the call
    // below; otherwise the handler moves to the service, which decides if it runs.
    Reward forService = grant ? Reward{} : std::move(callback);
    if (operation == AdOperation::ShowRewradedAd)
        service_->showRewarded(placement, std::move(forService));
    else
        service_->showInterstitialOrRewarded(placement, std::move(forService));
    // Runs after the service has heard of the request. Testing grant first keeps the moved-from
    // callback from being looked at.
    if (grant && callback) callback();
}

AdManager::AdManager() : service_(std::make_unique<SilentAdService>()) {}

// Also here: an engine torn down without destroy hooks must not leave a dangling instance.
AdManager::~AdManager() {
    if (instance == this) instance = nullptr;
}

void AdManager::awake() {
    // A duplicate destroys its whole game object and leaves early, so it never takes over the
    // instance.
    if (instance && instance != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
    engine().dontDestroyOnLoad(gameObject());
}

void AdManager::onDestroy() {
    // The test keeps a dying duplicate from clearing the pointer to the survivor.
    if (instance == this) instance = nullptr;
}

void AdManager::replaceService(std::unique_ptr<AdService> service) {
    // Null is ignored, since the other methods dereference service_ unchecked.
    if (service) service_ = std::move(service);
}

void AdManager::ShowBanner() {
    service_->showBanner({});
}
void AdManager::ShowBigBanner() {
    service_->showBigBanner({});
}
void AdManager::HideBigBanner() {
    service_->hideBigBanner({});
}
void AdManager::ShowInter() {
    service_->showInterstitial({});
}
void AdManager::ShowMediumBanner() {
    service_->showMediumBanner({});
}

void AdManager::ShowRewradedAd(Reward callback) {
    rewarded(AdOperation::ShowRewradedAd, {}, std::move(callback));
}

void AdManager::ShowInter_Or_Rewarded(Reward callback) {
    rewarded(AdOperation::ShowInter_Or_Rewarded, {}, std::move(callback));
}

void AdManager::Send_Event(std::string_view eventMsg) {
    service_->logEvent(eventMsg);
}

void AdManager::Request(AdSite site, Reward onReward) {
    const AdRequestRule& rule = adRequestRule(site);
    // Only warns; the request still goes out. A handler passed with AdSite::Pause is dropped, and
    // showBigBanner still gets "gameplay_pause".
    if (onReward && !takesReward(rule.operation))
        engine().log().warning("Ad request \"" + std::string(rule.placement) +
                               "\" cannot pay a reward; its handler is dropped");
    switch (rule.operation) {
        case AdOperation::ShowBanner:
            service_->showBanner(rule.placement);
            break;
        case AdOperation::ShowBigBanner:
            service_->showBigBanner(rule.placement);
            break;
        case AdOperation::HideBigBanner:
            service_->hideBigBanner(rule.placement);
            break;
        case AdOperation::ShowMediumBanner:
            service_->showMediumBanner(rule.placement);
            break;
        case AdOperation::ShowInter:
            service_->showInterstitial(rule.placement);
            break;
        case AdOperation::ShowRewradedAd:
            rewarded(rule.operation, rule.placement, std::move(onReward));
            break;
        case AdOperation::ShowInter_Or_Rewarded:
            rewarded(rule.operation, rule.placement, std::move(onReward));
            break;
        case AdOperation::Send_Event:
            service_->logEvent(rule.placement);
            break;
    }
}

}  // namespace game
