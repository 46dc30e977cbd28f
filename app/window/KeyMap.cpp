/*
 * Holds the fixed table of keys, labels, actions and target names, and answers lookups in it. A
 * scancode becomes a lower-case name, and that name is looked up separately as a binding and as a
 * menu move. Some keys, such as the arrows and Space, have both, and the caller chooses which
 * comes first. The table's spelling must match the lower-cased SDL names exactly, or a key finds
 * nothing.
 */
#include "app/window/KeyMap.h"

#include <SDL2/SDL_scancode.h>
#include <SDL2/SDL_keyboard.h>

#include <algorithm>
#include <cctype>

namespace app {

namespace {

// The names are the scene objects of the on-screen controls: the touch pedals and steering
// buttons of the driving screen and the gameplay buttons of the HUD.
constexpr KeyBinding Bindings[] = {
    {{"w", "up"},
     "W / Up",
     "throttle (walk forward)",
     KeyAction::Hold,
     {"Throttle", "Accelerator", "Gas"}},
    {{"s", "down"}, "S / Down", "brake and reverse (walk back)", KeyAction::Hold, {"Brake"}},
    {{"a", "left"}, "A / Left", "steer left (walk left)", KeyAction::Hold, {"SteerLeft", "Left"}},
    {{"d", "right"},
     "D / Right",
     "steer right (walk right)",
     KeyAction::Hold,
     {"SteerRight", "Right"}},
    {{"space"},
     "Space",
     "handbrake (presses the focused button in menus)",
     KeyAction::Hold,
     {"EBrake", "Handbrake"}},
    {{"left shift", "right shift"}, "Shift", "nitro", KeyAction::Hold, {"Nitro"}},
    {{"e"}, "E", "drive the car / leave the car", KeyAction::Press, {"driveBtnUi", "exitBtnUi"}},
    {{"q"}, "Q", "switch to the car you touch", KeyAction::Press, {"switchBtnUi"}},
    {{"b"}, "B", "boost", KeyAction::Press, {"boosterBtn"}},
    {{"r"}, "R", "reset the car", KeyAction::Press, {"resetBtn"}},
    {{"t"}, "T", "throw the ball for the dog", KeyAction::Press, {"Btn_BallThrow"}},
    {{"p", "escape"},
     "P / Escape",
     "pause / resume (Escape goes back or closes the pop-up in menus)",
     KeyAction::Press,
     {"pauseBtn", "Btn_Pause", "resumeBtn", "Btn_Resume"}},
    {{"return", "keypad enter"},
     "Enter",
     "press the screen's main button, or the focused one",
     KeyAction::Menu,
     {}},
    {{"tab"}, "Tab / Arrows", "move the focus between the buttons of menus", KeyAction::Menu, {}},
    {{"f1"}, "F1", "show or hide this key map", KeyAction::ShowKeyMap, {}},
    {{"f3"}, "F3", "frame rate and frame time", KeyAction::FrameCounter, {}},
    {{"f11"}, "F11 / Alt+Enter", "fullscreen on or off", KeyAction::Fullscreen, {}},
    {{"f12"}, "F12", "screenshot (PNG)", KeyAction::Screenshot, {}},
};

}  // namespace

// The table is static, so the span stays valid for the whole run.
std::span<const KeyBinding> keyBindings() {
    return Bindings;
}

// Returns a pointer into the one table, so two keys share a binding exactly when their pointers
// are equal; KeyControls relies on this to join W and Up.
const KeyBinding* bindingFor(std::string_view key) {
    // Unused key slots are empty strings, so an empty name would otherwise match the first binding
    // with a spare slot, the one for W.
    if (key.empty()) return nullptr;
    for (const KeyBinding& b : Bindings)
        if (std::find(b.keys.begin(), b.keys.end(), key) != b.keys.end()) return &b;
    return nullptr;
}

std::optional<engine::FocusMove> menuMoveFor(std::string_view key, bool shift) {
    using engine::FocusMove;
    struct MenuKey {
        std::string_view key;
        FocusMove move;
    };
    static constexpr MenuKey MenuKeys[] = {
        {"return", FocusMove::Confirm}, {"keypad enter", FocusMove::Confirm},
        {"space", FocusMove::Activate}, {"escape", FocusMove::Back},
        {"tab", FocusMove::Next},       {"up", FocusMove::Up},
        {"down", FocusMove::Down},      {"left", FocusMove::Left},
        {"right", FocusMove::Right},
    };
    // Shift changes only Tab, turning Next into Previous; the other keys give the same move with
    // or without it.
    for (const MenuKey& k : MenuKeys)
        if (k.key == key) return shift && k.move == FocusMove::Next ? FocusMove::Previous : k.move;
    return std::nullopt;
}

std::string keyAt(int scancode) {
    // Rejects values outside SDL's scancode range before the cast to its enum.
    if (scancode <= SDL_SCANCODE_UNKNOWN || scancode >= SDL_NUM_SCANCODES) return {};
    std::string name = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
    // SDL's "Left Shift" becomes "left shift", as the table spells it. The lambda takes unsigned
    // char because tolower is undefined for negative values other than EOF.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

}  // namespace app
