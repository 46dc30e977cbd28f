#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

// A bar that fills in three real seconds each time it is shown, then shows its button (a
// "no thanks" that waits until the offer has been seen). Runs at time scale 0 too.
class FillAnimation : public engine::Component {
public:
    static constexpr float FillSeconds = 3;

    engine::Handle<engine::Image> fillBar;
    engine::Handle<engine::GameObject> btnActive;  // shown when the bar is full

    void onEnable() override;
    void onDisable() override;

    void FillBar();

private:
    engine::TweenHandle fill_;
};

}  // namespace game
