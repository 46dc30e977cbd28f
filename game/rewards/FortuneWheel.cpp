#include "game/rewards/FortuneWheel.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/device/Random.h"
#include "engine/store/SettingsStore.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/core/ConstantValues.h"
#include "game/core/SceneNames.h"
#include "game/core/StoredKeys.h"
#include "game/garage/Economy.h"
#include "game/rewards/TimerForSpin.h"

namespace game {

FortuneWheel* FortuneWheel::instance = nullptr;

FortuneWheel::~FortuneWheel() {
    if (instance == this) instance = nullptr;
}

void FortuneWheel::awake() {
    instance = this;
    setCoins(engine().store().getInt(StoredKeys::CoinsCount.text, 0));
    if (timer4Spin) timer4Spin->gameObject().setActive(true);
    spinning = false;
    anglePerReward = prizes.empty() ? 0.0f : static_cast<float>(360 / rewardCount());
    if (HandAnim && engine().store().getInt(StoredKeys::SpinHandAnim.text, 0) == 0)
        HandAnim->setActive(true);
}

void FortuneWheel::onDestroy() {
    if (instance == this) instance = nullptr;
}

std::string FortuneWheel::formatted(int value) const {
    return engine::Format::grouped(static_cast<long long>(value), engine().device().region());
}

void FortuneWheel::setCoins(int coins) {
    _coins = coins;
    if (coinsText) coinsText->setText(formatted(coins));
}

void FortuneWheel::setSelectedReward(int index) {
    _selectReward = prizes.empty() ? 0 : std::clamp(index, 0, rewardCount() - 1);
    if (!selectedText) return;
    selectedText->setText(spinning && !prizes.empty() ? formatted(prizes[_selectReward]) : "");
}

void FortuneWheel::StartSpin() {
    if (spinning || prizes.empty()) return;
    // The draw covers exactly the parts there are, so every prize is as likely.
    drawn_ = engine().random().range(0, rewardCount());
    stopPaid_ = false;
    doubleOffer_.reset();
    if (obj) obj->setActive(false);
    stopAllRoutines();
    startRoutine(RotateWheel(static_cast<float>(duration),
                             anglePerReward * static_cast<float>(drawn_) +
                                 static_cast<float>(speedMultiplier) * 360.0f));
}

engine::Routine FortuneWheel::RotateWheel(float time, float maxAngle) {
    spinning = true;
    float timer = 0;
    engine::Transform* wheel = wheelToRotate ? &wheelToRotate->transform() : nullptr;
    const float start = wheel ? wheel->eulerAngles().z : 0.0f;
    const float distance = maxAngle - start;
    while (timer < time) {
        if (wheelToRotate)
            wheelToRotate->transform().setRotation(engine::Quat::euler(
                0, 0, start + distance * animationCurve.evaluate(timer / time)));
        timer += engine().time().deltaTime();
        co_await engine::nextFrame();
    }
    if (wheelToRotate) wheelToRotate->transform().setRotation(engine::Quat::euler(0, 0, maxAngle));
    stopped();
    startRoutine(CoinCounter(_coins, _coins + prizes[drawn_]));
    startRoutine(ParticlePause());
    startRoutine(PopupPause());
}

void FortuneWheel::stopped() {
    const int prize = prizes[drawn_];
    stopPaid_ = true;
    award_ = prize;
    awardFromSpin_ = true;
    engine().store().setInt(StoredKeys::LevelPoints.text, _coins + prize);
    ConstantValues::Coins_Add(prize);
}

engine::Routine FortuneWheel::CoinCounter(int from, int to) {
    if (coinsText) coinsText->setText(std::to_string(from));
    float elapsed = 0;
    while (elapsed < CounterSeconds) {
        co_await engine::nextFrame();
        elapsed += engine().time().deltaTime();
        const float t = std::min(elapsed / CounterSeconds, 1.0f);
        if (coinsText)
            coinsText->setText(formatted(from + static_cast<int>(static_cast<float>(to - from) * t)));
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
    spinning = false;
    if (spinButton) spinButton->setInteractable(_coins >= cost);
    if (award_) {
        setCoins(_coins + *award_);
        // The double-coin offer opens only once the win itself is given, and holds that win.
        if (awardFromSpin_) {
            doubleOffer_ = award_;
            if (obj) obj->setActive(true);
        }
        award_.reset();
    }
    setSelectedReward(0);
}

void FortuneWheel::doubleCoin() {
    if (!doubleOffer_) return;
    const int prize = *doubleOffer_;
    doubleOffer_.reset();
    award_ = prize;
    awardFromSpin_ = false;
    startRoutine(ParticlePause());
    startRoutine(CoinCounter(_coins, _coins + prize));
    engine().store().setInt(StoredKeys::LevelPoints.text, _coins + prize);
    if (obj) obj->setActive(false);
    if (Economy::instance) Economy::instance->AddCoins(prize);
}

void FortuneWheel::backbtn() {
    engine().scenes().load(Scenes::SpinWheel.index);
}

void FortuneWheel::onDisable() {
    // A spin cut short still pays; the wheel never stays marked as spinning.
    if (spinning && !stopPaid_) stopped();
    if (award_) GivePrize();
    spinning = false;
    saveCoins();
}

void FortuneWheel::saveCoins() {
    engine().store().setInt(StoredKeys::CoinsCount.text, _coins);
}

void FortuneWheel::onApplicationPause(bool paused) {
    if (!paused) return;
    saveCoins();
    engine().store().save();
}

void FortuneWheel::onApplicationQuit() {
    saveCoins();
}

}  // namespace game
