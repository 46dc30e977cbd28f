/*
 * Turns each ad or analytics request into an entry in one ordered list, which the query methods
 * scan without changing it. A request with a usable reward also puts its handler in a second list,
 * which grantNextReward consumes from the front. The lists are not tied by index, so granting a
 * reward leaves the call history as it was.
 */
#include "game/core/RecordingAdService.h"

#include <algorithm>
#include <utility>

namespace game {

void RecordingAdService::record(AdOperation operation, std::string_view placement, Reward reward) {
    // The reward flag is read before the handler is moved away below. An empty handler is recorded
    // as false and not queued, so grantNextReward has no empty function to invoke.
    calls_.push_back({operation, std::string(placement), {}, static_cast<bool>(reward)});
    if (reward) rewards_.push_back(std::move(reward));
}

void RecordingAdService::showBanner(std::string_view placement) {
    record(AdOperation::ShowBanner, placement);
}
void RecordingAdService::showBigBanner(std::string_view placement) {
    record(AdOperation::ShowBigBanner, placement);
}
void RecordingAdService::hideBigBanner(std::string_view placement) {
    record(AdOperation::HideBigBanner, placement);
}
void RecordingAdService::showMediumBanner(std::string_view placement) {
    record(AdOperation::ShowMediumBanner, placement);
}
void RecordingAdService::showInterstitial(std::string_view placement) {
    record(AdOperation::ShowInter, placement);
}
void RecordingAdService::showRewarded(std::string_view placement, Reward onEarned) {
    record(AdOperation::ShowRewradedAd, placement, std::move(onEarned));
}
void RecordingAdService::showInterstitialOrRewarded(std::string_view placement, Reward onDone) {
    record(AdOperation::ShowInter_Or_Rewarded, placement, std::move(onDone));
}
void RecordingAdService::logEvent(std::string_view name) {
    // Bypasses record because the name belongs in the event field, with the placement left empty.
    calls_.push_back({AdOperation::Send_Event, {}, std::string(name), false});
}

std::vector<std::string> RecordingAdService::events() const {
    std::vector<std::string> out;
    for (const AdCall& c : calls_)
        if (c.operation == AdOperation::Send_Event) out.push_back(c.event);
    return out;
}

int RecordingAdService::count(AdOperation operation) const {
    return static_cast<int>(std::count_if(
        calls_.begin(), calls_.end(), [&](const AdCall& c) { return c.operation == operation; }));
}

bool RecordingAdService::asked(AdOperation operation, std::string_view placement) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const AdCall& c) {
        return c.operation == operation && c.placement == placement;
    });
}

bool RecordingAdService::asked(AdSite site) const {
    const AdRequestRule& rule = adRequestRule(site);
    return asked(rule.operation, rule.placement);
}

bool RecordingAdService::sentEvent(std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const AdCall& c) {
        // The operation is compared too, since ad requests carry an empty event text.
        return c.operation == AdOperation::Send_Event && c.event == name;
    });
}

void RecordingAdService::clear() {
    calls_.clear();
    // Waiting handlers go with the calls, so a grant after clear cannot run one from before it.
    rewards_.clear();
}

bool RecordingAdService::grantNextReward() {
    if (rewards_.empty()) return false;
    // Taken out first: the handler may ask for another ad.
    Reward reward = std::move(rewards_.front());
    // Keeps request order: with A and B waiting, a request C made by A runs after B.
    rewards_.erase(rewards_.begin());
    reward();
    return true;
}

}  // namespace game
