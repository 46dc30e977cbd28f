/*
 * Takes in the player's input, tells the recorder when one is set, and passes it to the engine's
 * Input, the on-screen controls or the text field being edited. Keys and pad inputs meet in
 * `route`, which updates heldKeys_, the engine's key state and KeyControls together. The key and
 * pad paths end in `updateStick`, since either can change where the character walks. Pointers are
 * tracked in pointers_ so that `releaseAll` can lift those still down.
 */
#include "app/input/InputRouter.h"

#include <algorithm>

#include "app/input/InputRecorder.h"
#include "engine/core/Engine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"

namespace app {

InputRouter::InputRouter(engine::Engine& engine) : engine_(engine), keys_(engine) {}

void InputRouter::key(std::string_view name, bool down) {
    if (name.empty()) return;
    const std::string key(name);
    const bool held = std::find(heldKeys_.begin(), heldKeys_.end(), key) != heldKeys_.end();
    // Repeats stop here, before the recorder. A key pressed during an edit does not join
    // heldKeys_, so its repeats do pass and a held Backspace goes on deleting.
    if (down && held) return;
    if (recorder_) recorder_->key(name, down);
    // Only presses are kept for the field. A release still goes to `route`, so a key held since
    // before the edit is let go.
    if (down)
        if (engine::InputField* field = engine::UiSystem::of(engine_).focusedInput()) {
            // Editing a field: keys type, they do not drive.
            if (key == "backspace") field->backspace();
            if (key == "return" || key == "keypad enter" || key == "escape") field->endEdit();
            return;
        }
    route(key, down);
}

void InputRouter::padButton(int pad, std::string_view name, bool down) {
    if (recorder_) recorder_->padButton(pad, name, down);
    for (const PadReader::Change& c : pads_.button(pad, name, down)) route(c.input, c.down);
    updateStick();
}

void InputRouter::padAxis(int pad, std::string_view axis, float value) {
    if (recorder_) recorder_->padAxis(pad, axis, value);
    for (const PadReader::Change& c : pads_.axis(pad, axis, value)) route(c.input, c.down);
    // Needed even without a Change: a stick moving from 0.3 to 0.4 crosses no press line, yet it
    // alters the walk.
    updateStick();
}

void InputRouter::padRemoved(int pad) {
    if (recorder_) recorder_->padRemoved(pad);
    for (const PadReader::Change& c : pads_.removed(pad)) route(c.input, c.down);
    updateStick();
}

void InputRouter::pointer(engine::PointerAction action, engine::Vec2 position, int pointerId) {
    if (recorder_) recorder_->pointer(action, position, pointerId);
    const auto it = std::find_if(pointers_.begin(), pointers_.end(),
                                 [pointerId](const Held& h) { return h.id == pointerId; });
    if (action == engine::PointerAction::Up) {
        if (it != pointers_.end()) pointers_.erase(it);
    } else if (it != pointers_.end()) {
        // Also takes a second Down for an id already held, so each id is listed once. A move of an
        // unpressed pointer is only queued.
        it->at = position;
    } else if (action == engine::PointerAction::Down) {
        pointers_.push_back({pointerId, position});
    }
    engine_.input().queuePointer(action, position, pointerId);
}

void InputRouter::text(std::string_view typed) {
    if (recorder_) recorder_->text(typed);
    if (engine::InputField* field = engine::UiSystem::of(engine_).focusedInput())
        field->type(typed);
}

void InputRouter::route(const std::string& name, bool down) {
    engine::Input& input = engine_.input();
    if (down) {
        const bool shift = std::any_of(
            heldKeys_.begin(), heldKeys_.end(),
            [](const std::string& k) { return k == "left shift" || k == "right shift"; });
        if (std::find(heldKeys_.begin(), heldKeys_.end(), name) == heldKeys_.end())
            heldKeys_.push_back(name);
        input.setKey(name, true);
        keys_.keyDown(name, shift);
    } else {
        std::erase(heldKeys_, name);
        input.setKey(name, false);
        keys_.keyUp(name);
    }
    updateStick();
}

void InputRouter::updateStick() {
    engine_.input().setStick(pads_.stick() + keys_.walk());
}

void InputRouter::releaseAll() {
    if (recorder_) recorder_->releaseAll();
    engine::Input& input = engine_.input();
    // Goes past `route`, which would erase from heldKeys_ during this loop.
    for (const std::string& k : heldKeys_) input.setKey(k, false);
    heldKeys_.clear();
    // The returned changes can be dropped: `route` lists pad inputs in heldKeys_ too, so the loop
    // above has covered them.
    pads_.releaseAll();
    keys_.releaseAll();
    input.setStick({});
    // A lifted mouse stays where it was; a finger that went is nowhere.
    for (const Held& h : pointers_)
        input.queuePointer(engine::PointerAction::Up, h.id == 0 ? h.at : engine::Vec2{}, h.id);
    pointers_.clear();
}

void InputRouter::screenSize(int width, int height) {
    const engine::Vec2 size{static_cast<float>(width), static_cast<float>(height)};
    if (engine_.input().screenSize() == size) return;
    if (recorder_) recorder_->screen(width, height);
    engine_.input().setScreenSize(size);
}

void InputRouter::applicationPause(bool paused) {
    if (recorder_) recorder_->applicationPause(paused);
    engine_.applicationPause(paused);
}

}  // namespace app
