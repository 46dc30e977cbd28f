/*
 * Turns a named input into a touch on an on-screen control. `keyDown` finds the input's row,
 * offers menu moves to the focus ring, and then holds or taps the first of the row's targets that
 * accepts. Held inputs are kept in held_, which `keyUp` and `releaseAll` use to lift the controls
 * and `walk` reads for the direction. Each entry there has a row, as `keyDown` returns before
 * storing anything without one.
 */
#include "app/input/KeyControls.h"

#include <algorithm>

#include "app/input/KeyMap.h"
#include "engine/core/ControlBindings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/UiSystem.h"

namespace app {

KeyControls::KeyControls(engine::Engine& engine) : engine_(engine) {}

const KeyBinding* KeyControls::rowFor(std::string_view input) const {
    const auto* bindings = engine_.findSystem<engine::ControlBindings>();
    // Until actions are declared the default map decides alone. Afterwards a default key that was
    // bound away finds nothing: with throttle moved from "w" to "i", "i" gives the throttle row
    // and "w" gives null, because its default row has an id.
    if (!bindings || bindings->actions().empty()) return bindingFor(input);
    if (const auto* action = bindings->actionFor(input)) return bindingById(action->id);
    // The window's and the menus' own keys are no actions a player rebinds.
    const KeyBinding* fixed = bindingFor(input);
    return fixed && fixed->id.empty() ? fixed : nullptr;
}

KeyControls::Outcome KeyControls::keyDown(std::string_view key, bool shift) {
    Outcome out;
    out.binding = rowFor(key);
    const std::optional<engine::FocusMove> move = menuMoveFor(key, shift);
    // A menu move alone is enough to go on: "pad lefty-" has no row but moves the focus up.
    if (!out.binding && !move) return out;
    if (const auto* bindings = engine_.findSystem<engine::ControlBindings>();
        bindings && bindings->listening())
        return out;  // the controls page takes it as the input to bind
    engine::UiSystem& ui = engine::UiSystem::of(engine_);
    // While a text field is being edited, keys are typing.
    if (ui.focusedInput()) return out;
    // An input the ring takes is not stored in held_, so it neither walks nor lifts a control when
    // released.
    if (move && ui.focusRing().move(*move)) {
        out.menu = true;
        out.target = ui.focusRing().focused() ? &ui.focusRing().focused()->gameObject() : nullptr;
        return out;
    }
    if (!out.binding) return out;

    if (out.binding->action == KeyAction::Hold) {
        if (std::any_of(held_.begin(), held_.end(), [key](const Held& h) { return h.key == key; }))
            return out;
        // W and Up held together hold one pedal; it lifts when the last of them does.
        for (const Held& h : held_)
            if (h.row == out.binding && h.target) {
                out.target = h.target.get();
                // The control is already down, so only the entry is added. Returning at once
                // matters, since push_back may move the storage this loop is reading.
                held_.push_back({std::string(key), out.binding, h.target});
                return out;
            }
        for (std::string_view name : out.binding->targets) {
            if (name.empty()) continue;
            for (engine::GameObject* o : engine_.findAllNamed(name)) {
                // A refused touch moves on to the next object, then to the row's next name.
                if (!ui.pointerDown(*o)) continue;
                held_.push_back({std::string(key), out.binding, engine::Handle<engine::GameObject>(o)});
                out.target = o;
                return out;
            }
        }
        // Nothing to hold (on foot): still held, for walking.
        held_.push_back({std::string(key), out.binding, {}});
    } else if (out.binding->action == KeyAction::Press) {
        for (std::string_view name : out.binding->targets) {
            if (name.empty()) continue;
            for (engine::GameObject* o : engine_.findAllNamed(name)) {
                engine::Button* button = o->getComponent<engine::Button>();
                // A tap is complete in itself and leaves nothing in held_. Buttons that do not
                // report Clicked are passed over, which lets one key serve both pause and resume.
                if (button && ui.press(*button) == engine::PressResult::Clicked) {
                    out.target = o;
                    return out;
                }
            }
        }
    }
    return out;
}

// Searches by key and not by row, so an input rebound while held still lifts the control it took.
void KeyControls::keyUp(std::string_view key) {
    auto it =
        std::find_if(held_.begin(), held_.end(), [key](const Held& h) { return h.key == key; });
    if (it == held_.end()) return;
    // Copied because the erase below destroys the entry.
    const engine::Handle<engine::GameObject> target = it->target;
    held_.erase(it);
    if (!target) return;
    const bool stillHeld = std::any_of(held_.begin(), held_.end(),
                                       [&target](const Held& h) { return h.target == target; });
    if (engine::GameObject* o = target.get(); o && !stillHeld)
        engine::UiSystem::of(engine_).pointerUp(*o);
}

void KeyControls::releaseAll() {
    std::vector<Held> held;
    // held_ is emptied before any control is lifted, so code run by `pointerUp` finds nothing held
    // and cannot disturb the loop.
    held.swap(held_);
    for (std::size_t i = 0; i < held.size(); ++i) {
        engine::GameObject* o = held[i].target.get();
        if (!o) continue;
        // Looks only at earlier entries, so a control shared by W and Up is lifted once, at the
        // first of them.
        const bool repeated = std::any_of(held.begin(), held.begin() + static_cast<long>(i),
                                          [o](const Held& h) { return h.target.get() == o; });
        if (!repeated) engine::UiSystem::of(engine_).pointerUp(*o);
    }
}

engine::Vec2 KeyControls::walk() const {
    float x = 0, y = 0;
    std::vector<const KeyBinding*> counted;
    for (const Held& h : held_) {
        // Pads walk by their stick, not by the rows their stick edges hold.
        if (h.key.starts_with("pad ") ||
            std::find(counted.begin(), counted.end(), h.row) != counted.end())
            continue;
        // Each row counts once: W and Up together give y = 1, and adding S brings it to 0.
        counted.push_back(h.row);
        x += static_cast<float>(h.row->walkX);
        y += static_cast<float>(h.row->walkY);
    }
    return {std::clamp(x, -1.0f, 1.0f), std::clamp(y, -1.0f, 1.0f)};
}

}  // namespace app
