#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PointerAction { Down, Up, Move };

// A pointer press or release as the UI routes it to the element hit.
struct PointerEvent {
    Vec2 position;  // screen pixels, origin top left
    int pointerId = 0;
};

struct PointerInput {
    PointerAction action;
    Vec2 position;
    int pointerId = 0;
};

// Keyboard and pointer state for one frame. The window or the play script feeds it; the frame
// loop rolls it over at the start of each frame. Key names are lower case ("w", "up", "space").
class Input {
public:
    void setKey(std::string_view name, bool down);
    bool key(std::string_view name) const;
    bool keyDown(std::string_view name) const;  // went down this frame
    bool keyUp(std::string_view name) const;    // went up this frame
    // -1..1 from the arrow keys and WASD and the stick: "horizontal" or "vertical".
    float axis(std::string_view name) const;
    // A gamepad's left stick (or the keys a player bound to walking), x right and y forward,
    // -1..1 each; added to the keys' axes.
    void setStick(Vec2 stick) { stick_ = stick; }
    Vec2 stick() const { return stick_; }
    // The keys that went down this frame, in order (the controls page listens to them).
    const std::vector<std::string>& keysDown() const { return down_; }

    void queuePointer(PointerAction action, Vec2 position, int pointerId = 0);
    const std::vector<PointerInput>& pointerQueue() const { return framePointers_; }
    Vec2 pointerPosition() const { return pointerPosition_; }
    bool pointerHeld() const { return pointerHeld_; }

    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 s) { screenSize_ = s; }

    // Start of a frame: what was queued since the last frame becomes this frame's input.
    void beginFrame();

private:
    std::vector<std::string> held_;
    std::vector<std::string> down_, up_;          // this frame
    std::vector<std::string> queuedDown_, queuedUp_;  // since the last frame
    std::vector<PointerInput> queuedPointers_, framePointers_;
    Vec2 pointerPosition_{};
    bool pointerHeld_ = false;
    Vec2 stick_{};
    Vec2 screenSize_{1280, 720};
};

}  // namespace engine
