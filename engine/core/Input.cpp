/*
 * Turns key and pointer events, which may arrive at any moment, into input that stays steady for a
 * frame. Events gather in queues, and beginFrame swaps those into the per-frame lists that the
 * queries read. The held keys are the exception: setKey changes them at once.
 */
#include "engine/core/Input.h"

#include <algorithm>

namespace engine {

namespace {
bool contains(const std::vector<std::string>& v, std::string_view s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}
}  // namespace

void Input::setKey(std::string_view name, bool down) {
    const bool held = contains(held_, name);
    // Repeated downs of a held key are dropped, so holding a key gives one keyDown. A press and
    // release between two frames still queues both edges, although key() is already false.
    if (down && !held) {
        held_.emplace_back(name);
        queuedDown_.emplace_back(name);
    } else if (!down && held) {
        std::erase(held_, name);
        queuedUp_.emplace_back(name);
    }
}

bool Input::key(std::string_view name) const { return contains(held_, name); }
bool Input::keyDown(std::string_view name) const { return contains(down_, name); }
bool Input::keyUp(std::string_view name) const { return contains(up_, name); }

float Input::axis(std::string_view name) const {
    float v = 0;
    if (name == "horizontal") {
        if (key("right") || key("d")) v += 1;
        if (key("left") || key("a")) v -= 1;
        v += stick_.x;
    } else if (name == "vertical") {
        if (key("up") || key("w")) v += 1;
        if (key("down") || key("s")) v -= 1;
        v += stick_.y;
    }
    // Opposite keys cancel out, and the clamp covers key plus stick: 1 + 0.5 gives 1. An unknown
    // name gives 0.
    return v < -1 ? -1 : v > 1 ? 1 : v;
}

void Input::queuePointer(PointerAction action, Vec2 position, int pointerId) {
    queuedPointers_.push_back({action, position, pointerId});
}

void Input::beginFrame() {
    // Swapping and then clearing drops the previous frame's edges and lets both vectors keep their
    // storage.
    down_.swap(queuedDown_);
    up_.swap(queuedUp_);
    queuedDown_.clear();
    queuedUp_.clear();
    framePointers_.swap(queuedPointers_);
    queuedPointers_.clear();
    for (const auto& p : framePointers_) {
        pointerPosition_ = p.position;
        if (p.action == PointerAction::Down) pointerHeld_ = true;
        if (p.action == PointerAction::Up) pointerHeld_ = false;
    }
}

}  // namespace engine
