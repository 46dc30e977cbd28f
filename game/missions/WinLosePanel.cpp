/*
 * Shows the mission result: draws a level and a time reward, reveals them and their total one
 * after another, and pays the total when the panel is hidden. TextAnim sets totalReward and
 * drawn_, ImageAnim grows each picture and counts its number up, and the button handlers change
 * the total or the game state before hiding the panel. Payment sits in onDisable alone, so
 * totalReward must be final before setActive(false).
 */
#include "game/missions/WinLosePanel.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/device/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/TextLabel.h"
#include "game/core/AdManager.h"
#include "game/core/ConstantValues.h"
#include "game/gameplay/CarController.h"
#include "game/gameplay/GamePlay.h"
#include "game/gameplay/Visibility.h"
#include "game/missions/GrowIn.h"
#include "game/missions/MissionsManager.h"

namespace game {

namespace {

constexpr float RevealGapSeconds = 1;

MissionsManager* missions() {
    return GamePlay::instance ? GamePlay::instance->missionsManager.get() : nullptr;
}

}  // namespace

void WinLosePanel::onEnable() {
    // A new number per opening lets a late ad answer be told apart from one that belongs to the
    // panel now showing.
    ++opening_;
    if (MissionsManager* m = missions()) m->ResetData();
    startRoutine(TextAnim());
    if (AdManager::instance) AdManager::instance->ShowBigBanner();
    if (GamePlay::instance && GamePlay::instance->currentCar) {
        if (engine::Rigidbody* body = GamePlay::instance->currentCar->carRb.get()) {
            body->setVelocity({0, 0, 0});
            body->setAngularVelocity({0, 0, 0});
        }
    }
}

void WinLosePanel::onDisable() {
    // Clearing the flag first means each draw is paid once, and a panel hidden without a draw pays
    // nothing.
    if (drawn_) {
        drawn_ = false;
        ConstantValues::Coins_Add(totalReward);
        if (GamePlay::instance) GamePlay::instance->UpdateCoin_Simple();
    }
    if (AdManager::instance) AdManager::instance->HideBigBanner();
    // A reveal cut short must not show the buttons of the next opening early.
    engine::TweenManager& tweens = engine::TweenManager::of(engine());
    // The count-up tweens run on the panel itself and the growing ones on the pictures'
    // transforms, so both have to be killed.
    tweens.killTarget(this);
    for (const auto& o : animImages) {
        if (!o) continue;
        tweens.killTarget(&o->transform());
        o->setActive(false);
    }
    for (const auto& o : otherBtn) show(o, false);
}

int WinLosePanel::drawReward(int min, int max) {
    return engine().random().range(min, max);
}

engine::Routine WinLosePanel::TextAnim() {
    const int level = drawReward(lvlMinReward, lvlMaxReward);
    const int time = drawReward(timeMinReward, timeMaxReward);
    // Added as long long so two large rewards cannot overflow; a negative sum becomes 0, for
    // instance -50 + 20, and a huge one stops at INT_MAX.
    totalReward = static_cast<int>(
        std::clamp(static_cast<long long>(level) + time, 0LL, static_cast<long long>(INT_MAX)));
    // Set before the first wait, so closing the panel in mid-reveal still pays the full total.
    drawn_ = true;

    auto at = [this](std::size_t i) {
        // A missing picture gives null, and ImageAnim then counts the number up without one.
        return i < animImages.size() ? animImages[i].get() : nullptr;
    };
    ImageAnim(at(0), txt_lvlReward, level);
    // The waits and tweens use real time, so the reveal keeps going while game time is slowed or
    // stopped.
    co_await engine::realSeconds(RevealGapSeconds);
    ImageAnim(at(1), txt_timeReward, time);
    co_await engine::realSeconds(RevealGapSeconds);
    const engine::Handle<WinLosePanel> self(this);
    ImageAnim(at(2), txt_tottalReward, totalReward, [self] {
        if (!self) return;
        for (const auto& o : self->otherBtn) show(o, true);
    });
}

void WinLosePanel::ImageAnim(engine::GameObject* uiObject,
                             const engine::Handle<engine::TextLabel>& textLabel, int endValue,
                             std::function<void()> callBack) {
    engine::TweenManager& tweens = engine::TweenManager::of(engine());
    const engine::Handle<WinLosePanel> self(this);
    auto countUp = [self, textLabel, endValue, callBack = std::move(callBack)] {
        if (!self) return;
        // Runs when the picture has grown, before its number counts, so the other buttons appear
        // while the total is still rising.
        if (callBack) callBack();
        engine::TweenManager::of(self->engine())
            .fromTo(self.get(), 0, endValue, self->animTime,
                    [textLabel](int v) {
                        if (textLabel) textLabel->setText(std::to_string(v));
                    })
            .ease(engine::Ease::Linear)
            .realTime()
            .owner(self->lifeToken());
    };
    if (!uiObject) {
        countUp();
        return;
    }
    growIn(tweens, *uiObject, imageAnimtime).realTime().onComplete(std::move(countUp));
}

void WinLosePanel::Btn_RestartMission() {
    GamePlay* gp = GamePlay::instance;
    // The mission is accepted first; hiding the panel afterwards pays the reward of the finished
    // run.
    if (MissionsManager* m = missions()) m->Accept_Mission();
    gameObject().setActive(false);
    if (gp) {
        gp->isPlayingGame = true;
        gp->Click_Sound();
    }
    // The result paused the audio; the restarted mission plays with sound.
    engine::AudioSystem::of(engine()).setPaused(false);
}

void WinLosePanel::Btn_5x_Coins() {
    if (GamePlay::instance) GamePlay::instance->Click_Sound();
    if (!AdManager::instance) return;
    // The answer pays the reward of the opening that asked, once, and only while it shows.
    const engine::Handle<WinLosePanel> self(this);
    const int opening = opening_;
    const int asked = totalReward;
    AdManager::instance->ShowRewradedAd([self, opening, asked] {
        // The answer may come long after the press: the panel can be gone, reopened for another
        // result, already paid or hidden, and in each case nothing is changed.
        if (!self || self->opening_ != opening || !self->drawn_ || !self->isActiveAndEnabled())
            return;
        // The multiplied amount replaces the total instead of being paid on top; backToFreeRoam
        // then hides the panel, and onDisable pays it.
        self->totalReward = static_cast<int>(
            std::min(static_cast<long long>(asked) * FiveTimes, static_cast<long long>(INT_MAX)));
        self->backToFreeRoam();
        if (GamePlay::instance) GamePlay::instance->Send_Event("lvlwin_5xbtn");
    });
}

void WinLosePanel::Btn_Nothanks() {
    if (GamePlay::instance) GamePlay::instance->Click_Sound();
    // Hiding the panel pays the plain reward before the interstitial is asked for.
    backToFreeRoam();
    if (AdManager::instance) AdManager::instance->ShowInter();
    if (GamePlay::instance) GamePlay::instance->Send_Event("nothanks");
}

void WinLosePanel::backToFreeRoam() {
    GamePlay* gp = GamePlay::instance;
    if (gp) gp->isPlayingGame = true;
    if (MissionsManager* m = missions()) m->isMissionRunning = false;
    // Normal speed comes back before the driving screen does.
    engine().time().setTimeScale(1);
    gameObject().setActive(false);
    engine::AudioSystem::of(engine()).setPaused(false);
    if (gp) gp->OnOffGamePlay(true);
}

}  // namespace game
