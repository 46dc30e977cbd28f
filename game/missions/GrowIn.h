#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace game {

// Shows `o` at scale zero and grows it linearly to full size: the count-in numbers and the
// result panel's reward pictures. The tween dies with the object.
inline engine::TweenBuilder<engine::Vec3> growIn(engine::TweenManager& tweens,
                                                 engine::GameObject& o, float seconds) {
    engine::Transform& t = o.transform();
    t.setLocalScale({0, 0, 0});
    o.setActive(true);
    return tweens
        .to(
            &t, [&t] { return t.localScale(); }, [&t](engine::Vec3 s) { t.setLocalScale(s); },
            engine::Vec3{1, 1, 1}, seconds)
        .ease(engine::Ease::Linear)
        .owner(o.lifeToken());
}

}  // namespace game
