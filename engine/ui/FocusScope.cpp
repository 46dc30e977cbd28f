/*
 * Climbs from the object itself through its parents to the first enabled scope, passing over
 * disabled ones.
 */
#include "engine/ui/FocusScope.h"

#include "engine/core/GameObject.h"

namespace engine {

bool FocusScope::walkedAt(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (const FocusScope* s = o->getComponent<FocusScope>(); s && s->enabled())
            return s->walked();
    return true;
}

}  // namespace engine
