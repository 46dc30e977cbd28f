/*
 * Runs the prize wheel: it lays out the segments and lamps, draws the prize before the wheel
 * moves, then turns the wheel to it. StartSpin() starts RotateWheel(), which ends in stopped();
 * that credits the prize and leaves it pending in award_. After the particles, settle() moves it
 * into _coins, the wheel's own total, and opens the offer to double it. A spin cut short takes the
 * same two steps without the animation. AnimateWheel() stops the component's routines, so others
 * must be started after it.
 */
#include "game/rewards/FortuneWheel.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/Random.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/core/AdManager.h"
#include "game/core/ConstantValues.h"
#include "game/core/SceneNames.h"
#include "game/core/StoredKeys.h"
#include "game/garage/Economy.h"
#include "game/rewards/DotLight.h"
#include "game/rewards/FortuneWheelConfig.h"
#include "game/rewards/TimerForSpin.h"
#include "game/rewards/WheelPart.h"

namespace game {

FortuneWheel* FortuneWheel::instance = nullptr;

namespace {

constexpr float BlinkSeconds = 0.2f;
constexpr float RunSeconds = 0.05f;
constexpr float ChaseGapSeconds = 0.05f;
constexpr float ChaseLitSeconds = 0.1f;
// A blink phase lasts a random number of steps from this range before the running light.
constexpr int BlinkStepsMin = 10;
constexpr int BlinkStepsEnd = 30;
// Starts a third of the ring apart when there are 30 lamps; on a smaller ring, a start past the
// end goes back to lamp 0 in SpinningChaser().
constexpr int ChaserStarts[] = {0, 10, 20};

void turnTo(engine::GameObject& o, float zDegrees) {
    o.transform().setLocalRotation(engine::Quat::euler(0, 0, zDegrees));
}

}  // namespace

FortuneWheel::~FortuneWheel() {
    // Clears the pointer only if it is this wheel's own, so an old wheel going away does not
    // unregister a newer one.
    if (instance == this) instance = nullptr;
}

FortuneWheel* FortuneWheel::Instance(engine::Engine& engine) {
    // The pointer is shared by the whole process, so it counts only for the engine it belongs to.
    // Otherwise the active scene is searched, which also serves a wheel whose awake() has not set
    // the pointer yet.
    if (instance && &instance->engine() == &engine) return instance;
    for (engine::GameObject* root : engine.activeScene().roots())
        if (auto* found = root->getComponentInChildren<FortuneWheel>(true)) return found;
    return nullptr;
}

FortuneWheelConfig* FortuneWheel::config() const {
    return FortuneWheelConfig::Instance(engine());
}

// The span is a view of the config's list, not a copy; without a config it is empty, and callers
// treat that as no prizes.
std::span<const int> FortuneWheel::prizes() const {
    if (const FortuneWheelConfig* c = config()) return c->prizes;
    return {};
}

void FortuneWheel::awake() {
    instance = this;
    if (const FortuneWheelConfig* c = config()) dots = c->illuminatiDots;
    setCoins(engine().store().getInt(StoredKeys::CoinsCount.text, 0));
    if (timer4Spin) timer4Spin->gameObject().setActive(true);
    spinning = false;
    // Needed before layOut(), which turns the segments by it. The division is in whole degrees:
    // eight prizes get 45 each, seven get 51.
    anglePerReward = prizes().empty() ? 0.0f : static_cast<float>(360 / rewardCount());
    layOut();
    audSource.clear();
    // PlayHitClip() passes over a voice that is still playing, so several of them let quick ticks
    // overlap.
    for (int i = 0; i < Voices; ++i) {
        auto& voice = gameObject().addComponent<engine::AudioSource>();
        voice.setLoop(false);
        voice.setPlayOnAwake(false);
        audSource.emplace_back(&voice);
    }
    AnimateWheel(true);
    if (HandAnim && engine().store().getInt(StoredKeys::SpinHandAnim.text, 0) == 0)
        HandAnim->setActive(true);
}

void FortuneWheel::layOut() {
    wheelParts.clear();
    if (wheelPartsParent) {
        std::vector<WheelPart*> found;
        wheelPartsParent->getComponentsInChildren(found, true);
        for (WheelPart* p : found) wheelParts.emplace_back(p);
    }
    // Clockwise from the pointer; parts beyond the prizes stay where the scene put them.
    const std::size_t laid = std::min(wheelParts.size(), prizes().size());
    for (std::size_t i = 0; i < laid; ++i)
        turnTo(wheelParts[i]->gameObject(), -static_cast<float>(i) * anglePerReward);

    lightObjs.clear();
    if (lightsParent) {
        std::vector<DotLight*> found;
        lightsParent->getComponentsInChildren(found, true);
        for (DotLight* d : found) lightObjs.emplace_back(d);
    }
    // n lamps share n + 7 slots: the first seven lamps, seven empty slots, then the rest.
    const int n = lightCount();
    anglePerLight = static_cast<float>(360 / (n + RingGap));
    // With 29 lamps there are 36 slots of 10 degrees: lamp 6 stands at -60, and lamp 7 takes slot
    // 14 at -140.
    for (int i = 0; i < n; ++i) {
        const int slot = i < RingGap ? i : i + RingGap;
        turnTo(lightObjs[static_cast<std::size_t>(i)]->gameObject(),
               -static_cast<float>(slot) * anglePerLight);
    }
}

void FortuneWheel::onEnable() {
    AnimateWheel(true);
}

void FortuneWheel::onDestroy() {
    if (instance == this) instance = nullptr;
}

std::string FortuneWheel::formatted(int value) const {
    if (const FortuneWheelConfig* c = config()) return c->GetValueFormated(value);
    return std::to_string(value);
}

void FortuneWheel::setCoins(int coins) {
    _coins = coins;
    if (coinsText) coinsText->setText(formatted(coins));
}

void FortuneWheel::setSelectedReward(int index) {
    const std::span<const int> p = prizes();
    // With eight prizes, -1 becomes 0 and 12 becomes 7. The empty list is handled first because
    // std::clamp must not be given an upper bound of -1 below its lower bound of 0.
    _selectReward = p.empty() ? 0 : std::clamp(index, 0, rewardCount() - 1);
    if (!selectedText) return;
    selectedText->setText(
        spinning && !p.empty() ? formatted(p[static_cast<std::size_t>(_selectReward)]) : "");
}

int FortuneWheel::targetToStopOn() const {
    return prizes().empty() ? 0 : engine().random().range(0, rewardCount());
}

void FortuneWheel::light(int lamp, bool lit) {
    // dots holds the unlit picture at 0 and the lit one at 1.
    if (DotLight* d = lightObjs[static_cast<std::size_t>(lamp)].get()) d->show(dots[lit ? 1 : 0]);
}

// Stops the coin counter and the timed pauses too, not just the light patterns. The lamps are then
// darkened, since a pattern stopped halfway leaves some of them lit.
void FortuneWheel::AnimateWheel(bool playAnim) {
    stopAllRoutines();
    for (int i = 0; i < lightCount(); ++i) light(i, false);
    if (playAnim) {
        startRoutine(StandingLights());
    } else {
        for (int from : ChaserStarts) startRoutine(SpinningChaser(from));
    }
}

engine::Routine FortuneWheel::StandingLights() {
    bool oddLit = true;  // which half of the lamps is lit, swapped every blink step
    for (;;) {
        co_await engine::seconds(BlinkSeconds);
        ++count;
        for (int i = 0; i < lightCount(); ++i) light(i, (i % 2 == 1) == oddLit);
        // The limit is drawn anew at each step: a count below ten always goes on blinking, and
        // from ten upwards the end grows more likely with every step.
        if (count < engine().random().range(BlinkStepsMin, BlinkStepsEnd)) {
            oddLit = !oddLit;
            continue;
        }
        // A running light once round the ring, then blinking again from the start.
        for (int k = 0; k < lightCount(); ++k) {
            light(k, true);
            co_await engine::seconds(RunSeconds);
            light(k, false);
            co_await engine::nextFrame();
        }
        count = 0;
        oddLit = true;
    }
}

engine::Routine FortuneWheel::SpinningChaser(int from) {
    int k = from;
    for (;;) {
        co_await engine::seconds(ChaseGapSeconds);
        // Lamps light in pairs, so k + 1 must exist too: with 30 lamps, k = 28 lights 28 and 29,
        // and k = 30 goes back to 0. The wait stands before this test, so a ring with no lamps or
        // only one still pauses in each round instead of looping without end.
        if (k >= lightCount() - 1) {
            k = 0;
            continue;
        }
        light(k, true);
        light(k + 1, true);
        co_await engine::seconds(ChaseLitSeconds);
        light(k, false);
        light(k + 1, false);
        k += 2;
    }
}

void FortuneWheel::StartSpin() {
    if (spinning || !canSpin()) return;
    // A spin asked for before the last one was given (the timer clears `spinning` for a
    // granted spin) still pays the last one in full.
    if (inFlight_) stopped();
    // A win still pending must reach _coins now, because the next stopped() overwrites award_. The
    // offer stays hidden, as the new spin replaces it.
    settle(false);
    const FortuneWheelConfig* c = config();
    drawn_ = targetToStopOn();
    inFlight_ = true;
    // settle() may just have opened an offer for the last win; emptying it also makes an ad answer
    // still due for it pay nothing.
    doubleOffer_.reset();
    if (obj) obj->setActive(false);
    AnimateWheel(false);
    // Prize 3 of eight lies at -135 degrees, so a turn to +135 brings it to the pointer. With a
    // speedMultiplier of 5 the target is 135 + 1800 = 1935, the whole turns leaving the resting
    // place unchanged.
    startRoutine(RotateWheel(static_cast<float>(c->duration),
                             anglePerReward * static_cast<float>(drawn_) +
                                 static_cast<float>(c->speedMultiplier) * 360.0f));
}

engine::Routine FortuneWheel::RotateWheel(float time, float maxAngle) {
    spinning = true;
    float timer = 0;
    const float start = wheelToRotate ? wheelToRotate->transform().eulerAngles().z : 0.0f;
    // The resting angle is taken off: from 90 to a target of 1935 the wheel turns 1845, so it ends
    // on the prize wherever the last spin left it.
    const float distance = maxAngle - start;
    while (timer < time) {
        if (wheelToRotate) {
            const FortuneWheelConfig* c = config();
            const float eased = c ? c->animationCurve.evaluate(timer / time) : timer / time;
            wheelToRotate->transform().setRotation(
                engine::Quat::euler(0, 0, start + distance * eased));
        }
        timer += engine().time().deltaTime();
        co_await engine::nextFrame();
    }
    // The loop's last step lies short of the full time, so the exact end angle is set here.
    if (wheelToRotate) wheelToRotate->transform().setRotation(engine::Quat::euler(0, 0, maxAngle));
    const int prize = stopped();
    // _coins still holds the total before the win, because settle() adds the prize only after the
    // particles.
    startRoutine(CoinCounter(_coins, _coins + prize));
    startRoutine(ParticlePause());
    startRoutine(PopupPause());
}

// Pays the drawn prize into the stored points and the game's coins, and keeps it in award_ for
// settle(). Clearing inFlight_ marks the spin as paid, so onDisable() or a new StartSpin() does
// not pay it again.
int FortuneWheel::stopped() {
    const std::span<const int> p = prizes();
    inFlight_ = false;
    if (static_cast<std::size_t>(drawn_) >= p.size()) return 0;  // the prizes changed under it
    const int prize = p[static_cast<std::size_t>(drawn_)];
    award_ = prize;
    awardFromSpin_ = true;
    engine().store().setInt(StoredKeys::LevelPoints.text, _coins + prize);
    ConstantValues::Coins_Add(prize);
    return prize;
}

engine::Routine FortuneWheel::CoinCounter(int from, int to) {
    if (coinsText) coinsText->setText(std::to_string(from));
    float elapsed = 0;
    while (elapsed < CounterSeconds) {
        co_await engine::nextFrame();
        elapsed += engine().time().deltaTime();
        // Only the label counts here, not _coins: halfway from 100 to 300 it shows 200. The cap
        // keeps a long last frame from running past the total.
        const float t = std::min(elapsed / CounterSeconds, 1.0f);
        if (coinsText)
            coinsText->setText(
                formatted(from + static_cast<int>(static_cast<float>(to - from) * t)));
    }
    if (coinsText) coinsText->setText(formatted(to));
}

engine::Routine FortuneWheel::ParticlePause() {
    if (winParticles) winParticles->setActive(true);
    co_await engine::seconds(ParticleSeconds);
    if (winParticles) winParticles->setActive(false);
    GivePrize();
}

engine::Routine FortuneWheel::PopupPause() {
    co_await engine::seconds(PopupSeconds);
    if (TimerForSpin* t = timer4Spin.get()) {
        if (t->ClaimBtn) t->ClaimBtn->gameObject().setActive(true);
        if (t->DemiSpinBtn) t->DemiSpinBtn->setActive(false);
    }
}

void FortuneWheel::GivePrize() {
    // Comes before settle(), as it stops a coin counter that is still running and could write over
    // the final total.
    AnimateWheel(true);
    // Cleared before setSelectedReward(), which empties its label only when the wheel is not
    // spinning.
    spinning = false;
    if (spinButton) spinButton->setInteractable(_coins >= cost);
    settle();
    setSelectedReward(0);
}

void FortuneWheel::settle(bool showOffer) {
    // With nothing pending this does nothing, so callers need not check first.
    if (!award_) return;
    setCoins(_coins + *award_);
    // The double-coin offer opens only once the win itself is given, and holds that win.
    if (awardFromSpin_) {
        doubleOffer_ = award_;
        // Btn_DoubleCoin() remembers this number, so an ad answer asked for under an earlier offer
        // no longer matches.
        ++offers_;
        if (doubleText)
            doubleText->setText("You won " + formatted(*award_) +
                                " coins!\nWatch a video to win them again, on the wheel and in "
                                "Bucks.");
        if (obj && showOffer) obj->setActive(true);
    }
    award_.reset();
}

void FortuneWheel::doubleCoin() {
    if (!doubleOffer_) return;
    const int prize = *doubleOffer_;
    // Taken out first, so one offer pays once. The doubled win waits in award_ like a spin's, but
    // is marked as not from a spin, so settle() opens no further offer for it.
    doubleOffer_.reset();
    award_ = prize;
    awardFromSpin_ = false;
    startRoutine(ParticlePause());
    startRoutine(CoinCounter(_coins, _coins + prize));
    engine().store().setInt(StoredKeys::LevelPoints.text, _coins + prize);
    if (obj) obj->setActive(false);
    if (Economy::instance) Economy::instance->AddCoins(prize);
}

void FortuneWheel::Btn_DoubleCoin() {
    AdManager* ads = AdManager::instance;
    if (!ads || !doubleOffer_) return;
    // The ad may answer after the wheel is gone or a later win has made a new offer; the handle
    // and the offer number rule out both.
    engine::Handle<FortuneWheel> self(this);
    const int asked = offers_;
    ads->ShowRewradedAd([self, asked] {
        if (self && self->offers_ == asked) self->doubleCoin();
    });
}

void FortuneWheel::Btn_NoDouble() {
    // An ad answer that arrives after this finds no offer and pays nothing.
    doubleOffer_.reset();
    if (obj) obj->setActive(false);
}

void FortuneWheel::PlayHitClip() {
    const FortuneWheelConfig* c = config();
    for (const engine::Handle<engine::AudioSource>& h : audSource) {
        engine::AudioSource* voice = h.get();
        if (!voice || voice->isPlaying()) continue;
        voice->setClip(c ? c->tingSound : nullptr);
        voice->play();
        return;
    }
    // All five voices sound: this pin stays silent.
}

void FortuneWheel::backbtn() {
    engine().scenes().load(Scenes::SpinWheel.index);
}

void FortuneWheel::onDisable() {
    // A spin cut short still pays; the wheel never stays marked as spinning.
    if (inFlight_) stopped();
    settle(false);
    spinning = false;
    saveCoins();
}

void FortuneWheel::saveCoins() {
    engine().store().setInt(StoredKeys::CoinsCount.text, _coins);
}

void FortuneWheel::onApplicationPause(bool paused) {
    if (!paused) return;
    saveCoins();
    // Saved at once, because a mobile system may end a paused app without a quit call.
    engine().store().save();
}

void FortuneWheel::onApplicationQuit() {
    saveCoins();
}

}  // namespace game
