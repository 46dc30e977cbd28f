#pragma once

#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine

namespace game {

// The HUD's coin burst: pooled coin pictures fly one after another from `spawnCenter` to the
// coin counter `target`, which pulses as each lands; the first landing of a burst raises the
// stored balance at once and counts the label `tottalCoins` up to it.
//
// Positions are screen positions for objects laid out on a canvas, world positions otherwise,
// so the same burst works on a HUD and in a bare test scene.
class CoinsManager : public engine::Component {
public:
    // Scene values.
    engine::Prefab coinTemplate;
    int coinsCount = 10;  // coins in the pool, and coins per burst
    float delayBetweenCoins = 0.1f;
    float animationDuration = 0.5f;
    engine::Handle<engine::GameObject> spawnCenter;  // its parent holds the pooled coins
    engine::Handle<engine::GameObject> target;
    engine::Vec3 animScale{1.25f, 1.25f, 1.25f};
    engine::Handle<engine::TextLabel> tottalCoins;

    // No count-up of the label is running. Shared by every burst: while it is false, landing
    // coins credit nothing.
    bool canCoinsAnim = true;
    std::deque<engine::Handle<engine::GameObject>> coinPool;

    void start() override;

    // The coins are made once, here, and only ever reused.
    void InitializePool();
    void PlayCoinsAnim(int addCoins);
    engine::Routine CoinsAnim(int addCoins);
    void AnimateTarget();
    void UpdateCoins(int newCoins);

private:
    // The next live idle coin, or none when the pool is empty.
    engine::GameObject* takeCoin();
    void land(engine::GameObject& coin, int addCoins);

    bool poolMade_ = false;
};

}  // namespace game
