/*
 * Follows one pointer from press to release and turns its offset from the press point into a stick
 * value no longer than 1. Moves are taken from the input queue in update(), and feed() hands each
 * new value to the walker. Releasing or disabling while held sends zero, so the walker does not
 * keep its last tilt.
 */
#include "packages/character/StickInput.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "packages/character/Walker.h"

namespace character {

using engine::Vec2;

void StickInput::setWalker(Walker* walker) {
    walker_ = walker;
}

Walker* StickInput::walker() const {
    return walker_.get();
}

void StickInput::drag(Vec2 screenPoint) {
    if (!held_ || !std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y)) return;
    const Vec2 d = screenPoint - origin_;
    Vec2 v = range > 0 ? Vec2{d.x / range, -d.y / range} : Vec2{};
    const float len = v.length();
    // Scaling by the length keeps the direction: (3, 4) becomes (0.6, 0.8).
    if (len > 1) v = v * (1 / len);
    value_ = v;
    feed();
}

void StickInput::onPointerDown(const engine::PointerEvent& e) {
    held_ = true;
    pointerId_ = e.pointerId;
    origin_ = e.position;
    value_ = {};
    feed();
}

void StickInput::onPointerUp(const engine::PointerEvent& e) {
    // Another finger lifting must not let go of the stick.
    if (held_ && e.pointerId == pointerId_) release();
}

void StickInput::update() {
    if (!held_) return;
    for (const engine::PointerInput& p : engine().input().pointerQueue())
        if (p.action == engine::PointerAction::Move && p.pointerId == pointerId_) drag(p.position);
    feed();
}

void StickInput::onDisable() {
    if (held_) release();
}

void StickInput::release() {
    held_ = false;
    value_ = {};
    feed();
}

void StickInput::feed() {
    if (Walker* w = walker_.get()) w->setStick(value_);
}

}  // namespace character
