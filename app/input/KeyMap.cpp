/*
 * Holds the default key map as a constant table and the lookups over it. `bindingFor` searches by
 * key or pad input and `bindingById` by action. `bindControls` copies the rows that have an id
 * into the engine's ControlBindings and ties them to the store; from then on KeyControls asks
 * those bindings first and uses this table for the row behind an action. Menu keys come from a
 * separate table in `menuMoveFor`, which rebinding does not touch.
 */
#include "app/input/KeyMap.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/ControlBindings.h"
#include "engine/core/Engine.h"
#include "game/core/StoredKeys.h"

namespace app {

namespace {

// The names are the scene objects of the on-screen controls: the touch pedals and steering
// buttons of the driving screen and the gameplay buttons of the HUD.
constexpr KeyBinding Bindings[] = {
    {{"w", "up"},
     "W / Up / RT",
     "throttle (walk forward)",
     KeyAction::Hold,
     {"Throttle", "Accelerator", "Gas"},
     "throttle",
     {"pad righttrigger", "pad dpup"},
     0,
     1},
    {{"s", "down"},
     "S / Down / LT",
     "brake and reverse (walk back)",
     KeyAction::Hold,
     {"Brake"},
     "brake",
     {"pad lefttrigger", "pad dpdown"},
     0,
     -1},
    {{"a", "left"},
     "A / Left / stick",
     "steer left (walk left)",
     KeyAction::Hold,
     {"SteerLeft", "Left"},
     "steer_left",
     {"pad leftx-", "pad dpleft"},
     -1,
     0},
    {{"d", "right"},
     "D / Right / stick",
     "steer right (walk right)",
     KeyAction::Hold,
     {"SteerRight", "Right"},
     "steer_right",
     {"pad leftx+", "pad dpright"},
     1,
     0},
    {{"space"},
     "Space / pad B",
     "handbrake (presses the focused button in menus)",
     KeyAction::Hold,
     {"EBrake", "Handbrake"},
     "handbrake",
     {"pad b"}},
    {{"left shift", "right shift"},
     "Shift / RB",
     "nitro",
     KeyAction::Hold,
     {"Nitro"},
     "nitro",
     {"pad rightshoulder"}},
    {{"e"},
     "E / pad A",
     "drive the car / leave the car",
     KeyAction::Press,
     {"driveBtnUi", "exitBtnUi"},
     "drive",
     {"pad a"}},
    {{"q"},
     "Q / pad Y",
     "switch to the car you touch",
     KeyAction::Press,
     {"switchBtnUi"},
     "switch",
     {"pad y"}},
    {{"b"}, "B / pad X", "boost", KeyAction::Press, {"boosterBtn"}, "boost", {"pad x"}},
    {{"r"}, "R / pad Back", "reset the car", KeyAction::Press, {"resetBtn"}, "reset", {"pad back"}},
    {{"t"},
     "T / LB",
     "throw the ball for the dog",
     KeyAction::Press,
     {"Btn_BallThrow"},
     "throw",
     {"pad leftshoulder"}},
    {{"p", "escape"},
     "P / Escape / Start",
     "pause / resume (Escape goes back or closes the pop-up in menus)",
     KeyAction::Press,
     {"pauseBtn", "Btn_Pause", "resumeBtn", "Btn_Resume"},
     "pause",
     {"pad start"}},
    {{"return", "keypad enter"},
     "Enter",
     "press the screen's main button, or the focused one",
     KeyAction::Menu,
     {}},
    {{"tab"},
     "Tab / Arrows / D-pad",
     "move the focus between the buttons of menus (pad A presses, B goes back)",
     KeyAction::Menu,
     {}},
    {{"f1"}, "F1", "show or hide this key map", KeyAction::ShowKeyMap, {}},
    {{"f3"}, "F3", "frame rate and frame time", KeyAction::FrameCounter, {}},
    {{"f11"}, "F11 / Alt+Enter", "fullscreen on or off", KeyAction::Fullscreen, {}},
    {{"f12"}, "F12", "screenshot (PNG)", KeyAction::Screenshot, {}},
};

}  // namespace

// The table lives as long as the program, so spans and row pointers into it may be kept.
// KeyControls stores such pointers and compares rows by address, so rows should not be handed out
// as copies.
std::span<const KeyBinding> keyBindings() {
    return Bindings;
}

const KeyBinding* bindingFor(std::string_view key) {
    // Unused slots in a row's arrays are empty strings. Without this test an empty name would
    // match the first row, throttle, through its spare third key.
    if (key.empty()) return nullptr;
    // The first matching row wins, so an input listed in two rows would reach only the earlier
    // one.
    for (const KeyBinding& b : Bindings)
        if (std::find(b.keys.begin(), b.keys.end(), key) != b.keys.end() ||
            std::find(b.pads.begin(), b.pads.end(), key) != b.pads.end())
            return &b;
    return nullptr;
}

const KeyBinding* bindingById(std::string_view id) {
    // Menu and window rows have an empty id, so an empty search would otherwise return the Enter
    // row.
    if (id.empty()) return nullptr;
    for (const KeyBinding& b : Bindings)
        if (b.id == id) return &b;
    return nullptr;
}

void declareActions(engine::ControlBindings& bindings) {
    for (const KeyBinding& b : Bindings) {
        // Rows without an id stay out of the bindings, which keeps them fixed;
        // `KeyControls::rowFor` still finds them through the default map.
        if (b.id.empty()) continue;
        std::vector<std::string> defaults;
        // Keys go in before pad inputs and empty slots are left out: throttle's defaults become
        // "w", "up", "pad righttrigger", "pad dpup".
        for (std::string_view k : b.keys)
            if (!k.empty()) defaults.emplace_back(k);
        for (std::string_view k : b.pads)
            if (!k.empty()) defaults.emplace_back(k);
        bindings.declare(std::string(b.id), std::string(b.control), std::move(defaults));
    }
}

std::string keyLabelOf(const KeyBinding& row, const engine::ControlBindings* bindings) {
    // Stays null without bindings, for a row with no id, and for an id the bindings do not know.
    // All three show the row's own label.
    const engine::ControlBindings::Action* action =
        bindings && !row.id.empty() ? bindings->find(row.id) : nullptr;
    if (!action || action->inputs == action->defaults) return std::string(row.keyLabel);
    using engine::ControlBindings;
    std::string label = ControlBindings::describe(action->inputs, false);
    // Each pad input is described on its own, so two of them add two " / pad " parts to the label.
    for (const std::string& input : action->inputs)
        if (ControlBindings::isPadInput(input))
            label += " / pad " + ControlBindings::describe({input}, true);
    return label;
}

void bindControls(engine::Engine& engine) {
    engine::ControlBindings& bindings = engine::ControlBindings::of(engine);
    // Declared actions mean an earlier call has done the work; a second one neither declares them
    // again nor attaches the store again.
    if (!bindings.actions().empty()) return;
    declareActions(bindings);
    // The callback gives the name under which an action's binding is stored, from an id such as
    // "throttle".
    bindings.keepIn(engine.store(), [](std::string_view id) {
        return game::StoredKeys::Binding.forName(id);
    });
}

std::optional<engine::FocusMove> menuMoveFor(std::string_view key, bool shift) {
    using engine::FocusMove;
    struct MenuKey {
        std::string_view key;
        FocusMove move;
    };
    // Several of these inputs are also in the key map: "space" is the handbrake and "pad leftx-"
    // steers left. `KeyControls::keyDown` offers the move to the focus ring first and uses the row
    // only if the ring declines.
    static constexpr MenuKey MenuKeys[] = {
        {"return", FocusMove::Confirm}, {"keypad enter", FocusMove::Confirm},
        {"space", FocusMove::Activate}, {"escape", FocusMove::Back},
        {"tab", FocusMove::Next},       {"up", FocusMove::Up},
        {"down", FocusMove::Down},      {"left", FocusMove::Left},
        {"right", FocusMove::Right},
        {"pad a", FocusMove::Confirm},  {"pad b", FocusMove::Back},
        {"pad dpup", FocusMove::Up},    {"pad dpdown", FocusMove::Down},
        {"pad dpleft", FocusMove::Left}, {"pad dpright", FocusMove::Right},
        {"pad lefty-", FocusMove::Up},  {"pad lefty+", FocusMove::Down},
        {"pad leftx-", FocusMove::Left}, {"pad leftx+", FocusMove::Right},
        {"pad rightshoulder", FocusMove::Next}, {"pad leftshoulder", FocusMove::Previous},
    };
    for (const MenuKey& k : MenuKeys)
        if (k.key == key) return shift && k.move == FocusMove::Next ? FocusMove::Previous : k.move;
    return std::nullopt;
}

}  // namespace app
