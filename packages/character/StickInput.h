#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace character {

class Walker;

// The on-screen stick of the on-foot controls: a press on its object sets the centre, dragging
// away from it tilts the stick (full tilt at `range` pixels) and the value goes to the walker
// every frame until the press lifts. Screen y grows downward, the stick's y grows "forward".
class StickInput : public engine::Component {
public:
    float range = 80;

    void setWalker(Walker* walker);
    Walker* walker() const;
    engine::Vec2 value() const { return value_; }
    bool held() const { return held_; }

    // Where the pressing finger is now; the UI's pointer moves arrive here too.
    void drag(engine::Vec2 screenPoint);

    void onPointerDown(const engine::PointerEvent& e) override;
    void onPointerUp(const engine::PointerEvent& e) override;
    void update() override;
    void onDisable() override;

private:
    void release();
    void feed();

    engine::Handle<Walker> walker_;
    engine::Vec2 origin_{};
    engine::Vec2 value_{};
    int pointerId_ = 0;
    bool held_ = false;
};

}  // namespace character
