/*
 * Builds an endless sequence of a fade up and a fade down on each enable, and kills it on disable.
 */
#include "game/util/FlayerFadeAnim.h"

#include "engine/render/LensFlare.h"
#include "engine/tween/TweenManager.h"

namespace game {

void FlayerFadeAnim::onEnable() {
    InitializeTween();
}

void FlayerFadeAnim::onDisable() {
    engine::TweenManager::of(engine()).kill(_fadeSequence);
    // An empty handle makes SetPaused do nothing until the next enable.
    _fadeSequence.reset();
}

void FlayerFadeAnim::InitializeTween() {
    auto& tweens = engine::TweenManager::of(engine());
    tweens.kill(_fadeSequence);
    _fadeSequence.reset();
    if (!flare) return;
    flare->setBrightness(startWithFadeIn ? minBrightness : maxBrightness);
    // The tween callbacks keep their own handle, so a flare destroyed during a fade is skipped.
    const engine::Handle<engine::LensFlare> f = flare;
    auto get = [f] { return f ? f->brightness() : 0.0f; };
    auto set = [f](float b) {
        if (f) f->setBrightness(b);
    };
    const engine::TweenHandle up =
        tweens.to(&*flare, get, set, maxBrightness, fadeDuration).ease(engine::Ease::Linear);
    const engine::TweenHandle down =
        tweens.to(&*flare, get, set, minBrightness, fadeDuration).ease(engine::Ease::Linear);
    // One pass lasts two fades, 2 seconds by default, and ends at minBrightness, where the next
    // fade up begins.
    _fadeSequence = tweens.sequence(this).append(up).append(down).loops(-1).owner(lifeToken());
}

void FlayerFadeAnim::SetPaused(bool /*paused*/) {
    if (!_fadeSequence.empty()) engine::TweenManager::of(engine()).togglePause(_fadeSequence);
}

}  // namespace game
