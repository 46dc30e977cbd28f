#include "game/missions/CoinsManager.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"
#include "game/core/ConstantValues.h"

namespace game {

namespace {

// Where an object stands for the burst: on screen for a laid-out HUD element, else in the world.
engine::Vec3 positionOf(const engine::GameObject& object) {
    if (const auto* layout = object.getComponent<engine::RectLayout>())
        if (const auto p = layout->screenPosition()) return {p->x, p->y, 0};
    return object.transform().position();
}

void placeAt(engine::GameObject& object, engine::Vec3 p) {
    if (auto* layout = object.getComponent<engine::RectLayout>())
        if (layout->setScreenPosition({p.x, p.y})) return;
    object.transform().setPosition(p);
}

}  // namespace

void CoinsManager::start() {
    if (!poolMade_) InitializePool();
}

void CoinsManager::InitializePool() {
    poolMade_ = true;
    if (!coinTemplate || !spawnCenter) {
        engine().log().warning(
            "CoinsManager: no coin template or spawn center, bursts show no coins");
        return;
    }
    engine::GameObject& center = *spawnCenter;
    const engine::Vec3 at = positionOf(center);
    for (int i = 0; i < coinsCount; ++i) {
        engine::GameObject& coin = engine().instantiate(coinTemplate, center.transform().position(),
                                                        engine::Quat::identity(), center.parent());
        placeAt(coin, at);
        coin.setActive(false);
        coinPool.emplace_back(coin);
    }
}

void CoinsManager::PlayCoinsAnim(int addCoins) {
    if (!gameObject().activeInHierarchy()) {
        // A hidden object runs no sequence: say so rather than lose the coins without a word.
        engine().log().warning("CoinsManager: hidden, a burst of " + std::to_string(addCoins) +
                               " coins was not paid");
        return;
    }
    startRoutine(CoinsAnim(addCoins));
}

engine::GameObject* CoinsManager::takeCoin() {
    while (!coinPool.empty()) {
        engine::GameObject* coin = coinPool.front().get();
        coinPool.pop_front();
        if (coin) return coin;  // a coin destroyed from outside simply leaves the pool
    }
    return nullptr;
}

engine::Routine CoinsManager::CoinsAnim(int addCoins) {
    if (!poolMade_) InitializePool();  // asked for in the frame the scene was built
    for (int i = 0; i < coinsCount; ++i) {
        engine::GameObject* coin = takeCoin();
        if (!coin) continue;  // every coin is in flight: skip it, without waiting

        coin->setActive(true);
        const engine::Vec3 from = spawnCenter ? positionOf(*spawnCenter) : positionOf(*coin);
        placeAt(*coin, from);
        // Without a counter to fly to, the coin lands where it appeared: the coins still count.
        const engine::Vec3 to = target ? positionOf(*target) : from;
        const engine::Handle<engine::GameObject> flying(coin);
        const engine::Handle<CoinsManager> self(this);
        engine::TweenManager::of(engine())
            .to(
                coin, [flying] { return positionOf(*flying); },
                [flying](engine::Vec3 p) { placeAt(*flying, p); }, to, animationDuration)
            .ease(engine::Ease::InOutQuad)
            .owner(coin->lifeToken())
            .onComplete([self, flying, addCoins] {
                if (self && flying) self->land(*flying, addCoins);
            });

        co_await engine::seconds(delayBetweenCoins);
    }
}

void CoinsManager::land(engine::GameObject& coin, int addCoins) {
    coin.setActive(false);
    coinPool.emplace_back(coin);
    AnimateTarget();
    if (canCoinsAnim) {
        UpdateCoins(addCoins);
        canCoinsAnim = false;
    }
}

void CoinsManager::AnimateTarget() {
    if (!target) return;
    engine::Transform& icon = target->transform();
    const float half = delayBetweenCoins * 0.5f;
    engine::TweenManager& tweens = engine::TweenManager::of(engine());
    const engine::Handle<engine::GameObject> counter = target;
    tweens
        .to(
            &icon, [&icon] { return icon.localScale(); },
            [&icon](engine::Vec3 s) { icon.setLocalScale(s); }, animScale, half)
        .ease(engine::Ease::InOutQuad)
        .realTime()
        .owner(target->lifeToken())
        .onComplete([&tweens, &icon, counter, half] {
            if (!counter) return;
            tweens
                .to(
                    &icon, [&icon] { return icon.localScale(); },
                    [&icon](engine::Vec3 s) { icon.setLocalScale(s); }, engine::Vec3{1, 1, 1}, half)
                .ease(engine::Ease::InOutQuad)
                .owner(counter->lifeToken());
        });
}

void CoinsManager::UpdateCoins(int newCoins) {
    const int start = ConstantValues::CoinsTotal();
    // The same saturation as the stored balance, so the label ends where the balance does.
    const auto end = static_cast<int>(
        std::clamp<long long>(static_cast<long long>(start) + newCoins, INT_MIN, INT_MAX));
    const float duration = std::max(0.0f, delayBetweenCoins * newCoins * animationDuration);
    const engine::Handle<engine::TextLabel> label = tottalCoins;
    engine::TweenManager::of(engine())
        .fromTo(this, start, end, duration,
                [label](int value) {
                    if (label) label->setText(std::to_string(value));
                })
        .ease(engine::Ease::OutQuad)
        .realTime()
        .owner(lifeToken())
        .onComplete([this] { canCoinsAnim = true; });
    // The balance does not wait for the label.
    ConstantValues::Coins_Add(newCoins);
}

}  // namespace game
