/*
 * Turns key events into pointer presses on UI objects and remembers which key holds which object.
 * A key down is offered to the focus ring first, then to its binding, whose target names are tried
 * in order until an object accepts. Holds are recorded until the key up or a general release, and
 * an object shared by several keys gets one press and one release.
 */
#include "app/window/KeyControls.h"

#include <algorithm>

#include "app/window/KeyMap.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/UiSystem.h"

namespace app {

KeyControls::KeyControls(engine::Engine& engine) : engine_(engine) {}

KeyControls::Outcome KeyControls::keyDown(std::string_view key, bool shift) {
    Outcome out;
    out.binding = bindingFor(key);
    const std::optional<engine::FocusMove> move = menuMoveFor(key, shift);
    if (!out.binding && !move) return out;
    engine::UiSystem& ui = engine::UiSystem::of(engine_);
    // While a text field is being edited, keys are typing.
    if (ui.focusedInput()) return out;
    if (move && ui.focusRing().move(*move)) {
        out.menu = true;
        out.target = ui.focusRing().focused() ? &ui.focusRing().focused()->gameObject() : nullptr;
        return out;
    }
    if (!out.binding) return out;

    if (out.binding->action == KeyAction::Hold) {
        // A repeated key down for a key already held must not press again; it returns the binding
        // without a target.
        if (std::any_of(held_.begin(), held_.end(), [key](const Held& h) { return h.key == key; }))
            return out;
        // W and Up held together hold one pedal; it lifts when the last of them does.
        for (const Held& h : held_)
            if (bindingFor(h.key) == out.binding && h.target) {
                // The control is already down, so this key only joins the list. The loop has to
                // end here, since push_back may invalidate its iterators.
                out.target = h.target.get();
                held_.push_back({std::string(key), h.target});
                return out;
            }
        for (std::string_view name : out.binding->targets) {
            if (name.empty()) continue;
            for (engine::GameObject* o : engine_.findAllNamed(name)) {
                // Only an accepted press is recorded. If no object takes it, the key up finds
                // nothing to release.
                if (!ui.pointerDown(*o)) continue;
                held_.push_back({std::string(key), engine::Handle<engine::GameObject>(o)});
                out.target = o;
                return out;
            }
        }
    } else if (out.binding->action == KeyAction::Press) {
        for (std::string_view name : out.binding->targets) {
            if (name.empty()) continue;
            for (engine::GameObject* o : engine_.findAllNamed(name)) {
                engine::Button* button = o->getComponent<engine::Button>();
                // A button that does not report a click leaves the search running: E tries
                // driveBtnUi, then exitBtnUi.
                if (button && ui.press(*button) == engine::PressResult::Clicked) {
                    out.target = o;
                    return out;
                }
            }
        }
    }
    return out;
}

void KeyControls::keyUp(std::string_view key) {
    auto it =
        std::find_if(held_.begin(), held_.end(), [key](const Held& h) { return h.key == key; });
    if (it == held_.end()) return;
    // Copied out because the erase below invalidates the iterator.
    const engine::Handle<engine::GameObject> target = it->target;
    held_.erase(it);
    const bool stillHeld = std::any_of(held_.begin(), held_.end(),
                                       [&target](const Held& h) { return h.target == target; });
    if (engine::GameObject* o = target.get(); o && !stillHeld)
        engine::UiSystem::of(engine_).pointerUp(*o);
}

void KeyControls::releaseAll() {
    std::vector<Held> held;
    // Emptied before the first pointerUp, so the loop walks a list that nothing called from it can
    // change.
    held.swap(held_);
    for (std::size_t i = 0; i < held.size(); ++i) {
        engine::GameObject* o = held[i].target.get();
        // Looks only at earlier entries: with W and Up on one pedal, the second is skipped and the
        // pedal lifts once.
        const bool repeated = std::any_of(held.begin(), held.begin() + static_cast<long>(i),
                                          [o](const Held& h) { return h.target.get() == o; });
        if (o && !repeated) engine::UiSystem::of(engine_).pointerUp(*o);
    }
}

}  // namespace app
