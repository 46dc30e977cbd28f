#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/input/KeyControls.h"
#include "app/input/PadReader.h"
#include "engine/core/Input.h"

namespace engine {
class Engine;
}

namespace app {

class InputRecorder;

// The one way a player's input reaches the game: the window hands every key, pad, pointer and
// typed text to it, and so does a play script replaying a recording (or pressing a key), so a
// remapped key, a pad's trigger or a finger does the same in both. Keys reach the engine's
// Input by name and the key map's on-screen controls through KeyControls; pads go through
// PadReader to the same table; pointers are queued for the UI's routing in the next frame.
// With a recorder, every input is written down as it is taken.
class InputRouter {
public:
    explicit InputRouter(engine::Engine& engine);

    void setRecorder(InputRecorder* recorder) { recorder_ = recorder; }

    // A key by the engine's name ("w", "left shift"); a repeat is no new press. While a text
    // field is edited, keys type instead: Backspace deletes, Enter and Escape end the edit.
    void key(std::string_view name, bool down);
    void padButton(int pad, std::string_view name, bool down);
    void padAxis(int pad, std::string_view axis, float value);
    void padRemoved(int pad);
    // Screen pixels, origin top left; pointer 0 is the mouse, 1 and up fingers.
    void pointer(engine::PointerAction action, engine::Vec2 position, int pointerId);
    // Typed into the field being edited, if one is.
    void text(std::string_view typed);
    // Keys, buttons, pointers let go (the window stopped hearing them: focus lost, minimised).
    void releaseAll();
    // The drawing size of the screen, in pixels.
    void screenSize(int width, int height);
    // Focus lost or minimised (the store saves; the city opens its pause panel).
    void applicationPause(bool paused);

    KeyControls& controls() { return keys_; }
    const std::vector<std::string>& heldKeys() const { return heldKeys_; }

private:
    void route(const std::string& name, bool down);
    void updateStick();

    engine::Engine& engine_;
    KeyControls keys_;
    PadReader pads_;
    InputRecorder* recorder_ = nullptr;
    std::vector<std::string> heldKeys_;
    struct Held {
        int id = 0;
        engine::Vec2 at;
    };
    std::vector<Held> pointers_;  // pressed and not yet lifted
};

}  // namespace app
