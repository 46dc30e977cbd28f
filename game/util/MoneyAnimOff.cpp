#include "game/util/MoneyAnimOff.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace game {

void MoneyAnimOff::AnimOff() {
    if (MoneyPng) {
        engine::GameObject& png = *MoneyPng;
        engine::Transform& t = png.transform();
        auto& tweens = engine::TweenManager::of(engine());
        // A pop cut short by the next one would otherwise grow from where it stopped, or not at
        // all once it had reached full size.
        tweens.killTarget(&t);
        t.setLocalScale(engine::Vec3::one());
        png.setActive(true);
        const engine::Handle<engine::GameObject> picture = MoneyPng;
        tweens
            .to(
                &t, [&t] { return t.localScale(); }, [&t](engine::Vec3 s) { t.setLocalScale(s); },
                engine::Vec3::one() * PopScale, PopSeconds)
            .ease(engine::Ease::OutFlash)
            .owner(png.lifeToken())  // the picture's, so the pop outlives this hidden pop-up
            .onComplete([picture] {
                if (picture) picture->setActive(false);
            });
    }
    gameObject().setActive(false);
}

}  // namespace game
