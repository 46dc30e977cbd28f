#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/ui/FocusRing.h"

namespace app {

// What a key does.
enum class KeyAction {
    Hold,        // holds the on-screen control down while the key is down (pedals, steering)
    Press,       // taps the first of its buttons that takes the tap (drive, pause...)
    Menu,        // walks the buttons of menus and pop-ups (the focus ring), listed for the key map
    ShowKeyMap,  // the window's own keys
    FrameCounter,
    Fullscreen,
    Screenshot,
};

// One line of the key map. Keys use the engine's key names (lower case, as Input has them), which
// name a key by its place on a US keyboard whatever the layout: "w" is the key left of "e".
// Hold and Press act on UI objects by name: the first active object of the first name that
// works, so one key serves the walking and the driving screens alike.
struct KeyBinding {
    std::array<std::string_view, 3> keys;
    std::string_view keyLabel;  // as the key map shows them
    std::string_view control;   // what the player gets
    KeyAction action;
    std::array<std::string_view, 4> targets;
};

// The whole key map, in the order the key map overlay (F1) and the README list it. Every key
// also reaches the engine's Input as it is, which is how the walking character reads arrows
// and WASD.
std::span<const KeyBinding> keyBindings();
// The binding of a key, or none.
const KeyBinding* bindingFor(std::string_view key);
// What a key asks of a menu or a pop-up, if anything: Enter confirms, Space presses the focused
// button, Escape goes back, Tab and Shift+Tab and the arrows walk the focus. The screen on top
// decides whether it takes it (FocusRing::move); the driving screen leaves them to the map above.
std::optional<engine::FocusMove> menuMoveFor(std::string_view key, bool shift = false);
// The engine's name of the key at that place (an SDL scancode), whatever it types: WASD stays
// where it is on AZERTY. Empty for a place without a name.
std::string keyAt(int scancode);

}  // namespace app
