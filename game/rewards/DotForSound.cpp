/*
 * Passes a wheel pin's collisions on to the fortune wheel, which plays the tick; when no wheel is
 * found, nothing sounds.
 */
#include "game/rewards/DotForSound.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/rewards/FortuneWheel.h"

namespace game {

void DotForSound::awake() {
    if (!pointSprite) pointSprite = gameObject().getComponent<engine::Image>();
}

void DotForSound::onCollisionEnter2D(const engine::Collision2D&) {
    if (FortuneWheel* wheel = FortuneWheel::Instance(engine())) wheel->PlayHitClip();
}

}  // namespace game
