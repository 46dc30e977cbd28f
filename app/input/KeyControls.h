#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace app {

struct KeyBinding;

// Routes keys and gamepad inputs to the on-screen controls of the key map, through the UI
// system as a finger on the screen would: a held input holds its control down, a pressed one
// taps its button. Which action an input holds comes from the engine's ControlBindings (the
// player's own bindings) once the window has declared them, else from the key map's defaults.
class KeyControls {
public:
    explicit KeyControls(engine::Engine& engine);

    // What an input reached: the control it holds or taps, none when nothing on screen took it.
    struct Outcome {
        const KeyBinding* binding = nullptr;
        engine::GameObject* target = nullptr;
        bool menu = false;  // the focus ring took it
    };
    // Menu keys go to the focus ring first; what the screen on top has no use for goes on to
    // the key map.
    Outcome keyDown(std::string_view key, bool shift = false);
    void keyUp(std::string_view key);
    // Lets go of every held control (focus lost, the window closing).
    void releaseAll();
    // Where the held keys walk (x right, y forward, -1..1 each): keys a player bound to the
    // walking actions walk as the arrows do.
    engine::Vec2 walk() const;

    // The row an input holds now.
    const KeyBinding* rowFor(std::string_view input) const;

private:
    struct Held {
        std::string key;
        const KeyBinding* row = nullptr;
        engine::Handle<engine::GameObject> target;
    };

    engine::Engine& engine_;
    std::vector<Held> held_;
};

}  // namespace app
