#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/ui/FocusRing.h"

namespace engine {
class ControlBindings;
class Engine;
}  // namespace engine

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
// Gamepad inputs are named as PadReader names them ("pad a", "pad righttrigger"). Walking
// rows also say which way they walk, so keys a player binds to them walk too.
struct KeyBinding {
    std::array<std::string_view, 3> keys;
    std::string_view keyLabel;  // as the key map shows them
    std::string_view control;   // what the player gets
    KeyAction action;
    std::array<std::string_view, 4> targets;
    std::string_view id = {};  // the action's name in the store (Hold and Press rows)
    std::array<std::string_view, 2> pads = {};
    int walkX = 0, walkY = 0;
};

// The whole key map, in the order the key map overlay (F1) and the README list it. Every key
// also reaches the engine's Input as it is, which is how the walking character reads arrows
// and WASD.
std::span<const KeyBinding> keyBindings();
// The default binding of a key or pad input, or none.
const KeyBinding* bindingFor(std::string_view key);
// The row of an action.
const KeyBinding* bindingById(std::string_view id);
// Every Hold and Press row as an action of the bindings, its keys and pad inputs the defaults.
void declareActions(engine::ControlBindings& bindings);
// Declares the actions once per engine and reads the player's own bindings from its store
// (`<action>_Binding`), where later changes go: the window and a headless run alike, so a
// remapped key does the same in both.
void bindControls(engine::Engine& engine);
// What the key map (F1) shows in a row's key column: the row's own label while its action keeps
// its defaults (or has none), else the keys and pad inputs the player bound to it.
std::string keyLabelOf(const KeyBinding& row, const engine::ControlBindings* bindings);
// What a key asks of a menu or a pop-up, if anything: Enter confirms, Space presses the focused
// button, Escape goes back, Tab and Shift+Tab and the arrows walk the focus. The screen on top
// decides whether it takes it (FocusRing::move); the driving screen leaves them to the map above.
std::optional<engine::FocusMove> menuMoveFor(std::string_view key, bool shift = false);
}  // namespace app
