#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
class GameObject;
}

namespace character {

// The on-foot camera: behind and above its target, turning smoothly with it.
class FollowCamera : public engine::Component {
public:
    float distance = 4.5f;
    float height = 2.2f;
    float smoothing = 6;

    void setTarget(engine::GameObject* target) { target_ = target; }
    engine::GameObject* target() const { return target_.get(); }

    void lateUpdate() override;

private:
    engine::Handle<engine::GameObject> target_;
};

}  // namespace character
