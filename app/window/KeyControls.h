#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace app {

struct KeyBinding;

// Routes keys to the on-screen controls of the key map, through the UI system as a finger on
// the screen would: a held key holds its control down, a pressed key taps its button.
class KeyControls {
public:
    explicit KeyControls(engine::Engine& engine);

    // What a key reached: the control it holds or taps, none when nothing on screen took it.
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

private:
    struct Held {
        std::string key;
        engine::Handle<engine::GameObject> target;
    };

    engine::Engine& engine_;
    std::vector<Held> held_;
};

}  // namespace app
