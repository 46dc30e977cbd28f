/*
 * Each showing empties the bar, hides the button and starts a new fill, whose completion shows the
 * button. The ad manager, if present, gets a request both on showing and on hiding.
 */
#include "game/util/FillAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "game/core/AdManager.h"

namespace game {

void FillAnimation::onEnable() {
    if (fillBar) fillBar->setFillAmount(0);
    if (btnActive) btnActive->setActive(false);
    FillBar();
    if (AdManager::instance) AdManager::instance->Request(AdSite::FillAnimationEnable);
}

void FillAnimation::onDisable() {
    if (AdManager::instance) AdManager::instance->Request(AdSite::FillAnimationDisable);
}

void FillAnimation::FillBar() {
    auto& tweens = engine::TweenManager::of(engine());
    // A fill left running from an earlier showing would finish early and show the button
    // before this bar is full.
    tweens.kill(fill_);
    // Without a bar no tween runs, so the button hidden in onEnable stays hidden.
    if (!fillBar) return;
    const engine::Handle<engine::Image> bar = fillBar;
    const engine::Handle<FillAnimation> self(this);
    // The callbacks hold handles and test them on each call, since the bar may go before the tween
    // does. Real time keeps the fill moving while the game is paused.
    fill_ = tweens
                .to(
                    this, [bar] { return bar ? bar->fillAmount() : 0.0f; },
                    [bar](float v) {
                        if (bar) bar->setFillAmount(v);
                    },
                    1.0f, FillSeconds)
                .ease(engine::Ease::Linear)
                .realTime()
                .owner(lifeToken())
                .onComplete([self] {
                    if (self && self->btnActive) self->btnActive->setActive(true);
                });
}

}  // namespace game
