/*
 * Spins the coin each frame and, at the first touch by a body on a collecting layer, pays its
 * amount and destroys the object.
 */
#include "game/garage/CoinModel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/garage/Economy.h"

namespace game {

void CoinModel::update() {
    transform().rotate({xAngle, yAngle, zAngle});
}

void CoinModel::onTriggerEnter(engine::Collider& other) {
    if (collected_) return;
    const int layer = other.gameObject().layer();
    // The range test comes first, since shifting a 32-bit value by a negative count or by 32 or
    // more is undefined.
    if (layer < 0 || layer > 31 || !(collectorLayers & (1u << layer))) return;
    collected_ = true;
    if (Economy::instance) Economy::instance->AddCoins(coinAmount);
    engine().destroy(gameObject());
}

}  // namespace game
