/*
 * Puts the picture handed in by the wheel on the lamp, sprite and colour together; a lamp without
 * an image ignores it.
 */
#include "game/rewards/DotLight.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/rewards/LampPicture.h"

namespace game {

void DotLight::awake() {
    if (!spRend) spRend = gameObject().getComponent<engine::Image>();
}

void DotLight::show(const LampPicture& picture) {
    engine::Image* image = spRend.get();
    if (!image) return;
    image->setSprite(picture.sprite);
    image->setColor(picture.colour);
}

}  // namespace game
