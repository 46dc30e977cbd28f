/*
 * Refreshes once a second whether a free spin is due, and turns a press of the claim button into
 * either that spin or a video offer. The settings store holds the time of the last free spin, and
 * both the state and the countdown are worked out from it. A free spin stores a new time and so
 * starts the cooldown, while a spin earned by video leaves that time alone. The offer swaps places
 * with the wheel on screen and closes on a reward or a refusal.
 */
#include "game/rewards/TimerForSpin.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/store/SettingsStore.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/core/AdManager.h"
#include "game/core/StoredKeys.h"
#include "game/rewards/FortuneWheel.h"
#include "game/rewards/RewardDates.h"

namespace game {

TimerForSpin* TimerForSpin::_instance = nullptr;

namespace {

void show(const engine::Handle<engine::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

TimerForSpin::~TimerForSpin() {
    if (_instance == this) _instance = nullptr;
}

void TimerForSpin::awake() {
    _instance = this;
}

void TimerForSpin::onDestroy() {
    // A later instance may have taken the pointer in awake, so only the current holder clears it.
    if (_instance == this) _instance = nullptr;
}

void TimerForSpin::start() {
    if (engine::Button* b = ClaimBtn.get()) {
        engine::Handle<TimerForSpin> self(this);
        b->onClick.add([self] {
            if (self) self->ClaimReward();
        });
    }
}

void TimerForSpin::onEnable() {
    startRoutine(StateUpdater());
}

engine::Routine TimerForSpin::StateUpdater() {
    for (;;) {
        UpdateRewardState();
        co_await engine::seconds(1);
    }
}

std::string TimerForSpin::key() const {
    // TimerForWhat is both the label text and the key's prefix, so changing it also loses sight of
    // the time already saved.
    return TimerForWhat + std::string(StoredKeys::LastClaimTime.text);
}

std::optional<engine::DateTime> TimerForSpin::lastClaimTime() const {
    if (engine().store().getString(key()).empty()) return std::nullopt;
    std::optional<engine::DateTime> d = RewardDates::readStored(engine(), key());
    // Marked as universal because it is compared with and subtracted from universalNow.
    if (d) return d->withKind(engine::DateKind::Universal);
    return std::nullopt;
}

void TimerForSpin::setLastClaimTime(std::optional<engine::DateTime> utc) {
    if (!utc) {
        engine().store().deleteKey(key());
        return;
    }
    engine().store().setString(key(), utc->format(engine().device().region()));
}

void TimerForSpin::UpdateRewardState() {
    // No stored time means the spin is due; only an age below the cooldown takes that back.
    canClaimReward = true;
    if (std::optional<engine::DateTime> last = lastClaimTime()) {
        const engine::DateTime now = engine().device().universalNow();
        if (*last > now) {
            // The clock was set back: count from now, never longer than one cooldown.
            setLastClaimTime(now);
            last = now;
        }
        // With the defaults, 23.5 hours blocks the spin, 24 to 200 allow it and keep the stored
        // time, and 201 allows it and erases the time.
        const double age = (now - *last).totalHours();
        if (age > claimDeadLine)
            setLastClaimTime(std::nullopt);
        else if (age < claimCooldown)
            canClaimReward = false;
    }
    // A granted spin overrides the cooldown, and the stored time stays as it is.
    if (isGiveReward) canClaimReward = true;
    UpdateRewardUI();
}

std::string TimerForSpin::countdown(const engine::TimeSpan& left) {
    if (left <= engine::TimeSpan()) return "00:00:00";
    const long long hours = left.totalMicroseconds() / 3'600'000'000LL;
    return engine::Format::zeroPadded(hours, 2) + ":" +
           engine::Format::zeroPadded(left.minutes(), 2) + ":" +
           engine::Format::zeroPadded(left.seconds(), 2);
}

void TimerForSpin::UpdateRewardUI() {
    // Reads the store again, so it sees a time that UpdateRewardState has just corrected or
    // erased.
    std::optional<engine::DateTime> last = canClaimReward ? std::nullopt : lastClaimTime();
    if (!last) {
        textUpdate(TimerForWhat);
        return;
    }
    // After a spin at 10:00 with a 24-hour cooldown, 15:30 the same day shows 18:30:00.
    textUpdate(countdown(last->addHours(claimCooldown) - engine().device().universalNow()));
}

void TimerForSpin::textUpdate(const std::string& status) {
    for (const engine::Handle<engine::TextLabel>& label : Status)
        if (label) label->setText(status);
}

void TimerForSpin::ClaimReward() {
    engine::SettingsStore& store = engine().store();
    FortuneWheel* wheel = spin.get();
    // The first press retires the hand hint for good, even if that press brings no spin.
    if (store.getInt(StoredKeys::SpinHandAnim.text, 0) == 0) {
        store.setInt(StoredKeys::SpinHandAnim.text, 1);
        if (wheel) show(wheel->HandAnim, false);
    }
    if (canClaimReward) {
        // Without prizes the wheel cannot turn: keep the free spin for later.
        if (!wheel || !wheel->canSpin()) return;
        if (ClaimBtn) ClaimBtn->gameObject().setActive(false);
        show(DemiSpinBtn, true);
        wheel->spinning = false;
        wheel->StartSpin();
        isGiveReward = false;
        // The time must be stored and isGiveReward cleared before the update, or the spin would
        // still count as due.
        setLastClaimTime(engine().device().universalNow());
        UpdateRewardState();
        return;
    }
    if (store.getInt(StoredKeys::Hidebtn.text, 0) == 0) showOffer(true);
}

void TimerForSpin::showOffer(bool on) {
    // Only openings count, so a reward asked for in one offer cannot match a later one.
    if (on) ++offerShown_;
    if (FortuneWheel* wheel = spin.get()) {
        show(wheel->wheelToRotate, !on);
        show(wheel->bgcirle, !on);
        show(wheel->arrow, !on);
    }
    show(lightobject, !on);
    show(watchVideoPanal, on);
    if (!on) show(doublerewardpannel, false);
}

void TimerForSpin::Btn_WatchVideo() {
    AdManager* ads = AdManager::instance;
    if (!ads) return;
    engine::Handle<TimerForSpin> self(this);
    const int opening = offerShown_;
    ads->ShowRewradedAd([self, opening] {
        // Only the offer that asked pays, once.
        if (self && self->offerShown_ == opening && self->watchVideoPanal &&
            self->watchVideoPanal->activeSelf())
            self->rewardDone();
    });
}

void TimerForSpin::rewardDone() {
    show(DemiSpinBtn, true);
    FortuneWheel* wheel = spin.get();
    if (wheel) wheel->spinning = false;
    // Hiding the panel also makes a repeated reward call fail the activeSelf check, and the wheel
    // is back on screen before it turns.
    showOffer(false);
    engine().store().setInt(StoredKeys::Hidebtn.text, 0);
    if (wheel) wheel->StartSpin();
}

void TimerForSpin::noPress() {
    showOffer(false);
    engine().store().setInt(StoredKeys::Hidebtn.text, 0);
}

void TimerForSpin::SpinTemp() {
    engine().store().setInt(StoredKeys::Hidebtn.text, 0);
}

}  // namespace game
