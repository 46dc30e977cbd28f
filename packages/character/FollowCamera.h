#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
class GameObject;
}  // namespace engine

namespace character {

// The on-foot camera: behind and above its target, turning smoothly with it.
//
// It keeps `distance` behind the target's heading and `height` above its origin, swings round
// to a new heading at the rate `smoothing` (per second, exponential) and looks at the point
// `lookHeight` above the target. It jumps straight into place for a new target and when shown.
class FollowCamera : public engine::Component {
public:
    float distance = 4.5f;
    float height = 2.2f;
    float smoothing = 6;
    float lookHeight = 1.4f;

    void setTarget(engine::GameObject* target);
    engine::GameObject* target() const { return target_.get(); }

    void onEnable() override;
    void lateUpdate() override;

private:
    engine::Handle<engine::GameObject> target_;
    float yaw_ = 0;
    bool placed_ = false;
};

}  // namespace character
