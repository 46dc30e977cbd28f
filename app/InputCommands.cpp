/*
 * Carries out the play-script commands that act on the game or let time pass. Each takes the words
 * of its line, already validated because parsed numbers are dereferenced untested, and returns
 * false with the reason in `why` when it cannot act. Time moves only through the runner's frames,
 * so waiting costs simulated time, not real time. Widgets are found by path and refused when
 * hidden or disabled, while keys go straight to the input router.
 */
#include "app/InputCommands.h"

#include <cmath>

#include "app/Comparison.h"
#include "app/PlayRunner.h"
#include "app/input/InputRouter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

namespace app::commands {

namespace {

std::string pressRefusal(engine::PressResult r) {
    switch (r) {
        case engine::PressResult::Clicked: return "clicked";
        case engine::PressResult::Inactive: return "the button is not active";
        case engine::PressResult::NotInteractable: return "the button is not interactable";
        default: return "the button cannot be reached by a pointer";
    }
}

// The widget of type T at `path`, shown and interactable; none, with the reason, otherwise.
template <class T>
T* usableWidget(PlayRunner& r, const std::string& path, const std::string& noun,
                const std::string& aNoun, Mismatch& why) {
    engine::GameObject* o = r.object(path, why);
    if (!o) return nullptr;
    auto* widget = o->getComponent<T>();
    if (!widget) {
        why = {aNoun + " at " + path, "an object without " + aNoun};
        return nullptr;
    }
    // Being inactive is reported ahead of not being interactable, so a hidden, disabled widget
    // reads as "inactive".
    if (!o->activeInHierarchy() || !widget->isInteractable()) {
        why = {"an active, interactable " + noun,
               o->activeInHierarchy() ? "not interactable" : "inactive"};
        return nullptr;
    }
    return widget;
}

}  // namespace

bool wait(PlayRunner& r, const Words& w, Mismatch&) {
    r.runFor(*parseDuration(w[1]));
    return true;
}

bool frames(PlayRunner& r, const Words& w, Mismatch&) {
    const long n = std::lround(*parseNumber(w[1]));
    // A quit request ends the loop early, and the command still succeeds.
    for (long i = 0; i < n && !r.engine().quitRequested(); ++i) r.frame();
    return true;
}

bool until(PlayRunner& r, const Words& w, Mismatch& why) {
    const bool want = w[2] == "active";
    const double limit = w.size() == 4 ? *parseDuration(w[3]) : UntilSeconds;
    double waited = 0;
    while (true) {
        std::string err;
        // Uses resolve, not object, because a path that is not found yet is no failure while time
        // remains; `err` is kept for the message of the last round.
        engine::GameObject* o = r.resolve(w[1], err, !want);
        if (o && o->activeInHierarchy() == want) return true;
        // As in expectActive, an object that no longer exists counts as inactive.
        if (!o && !want && r.noneNamed(w[1])) return true;
        // The state is tested before the limit, so a limit of 0 still looks once and runs no
        // frame. The 1e-9 allows for rounding in the sum: sixty steps of 1/60 may end just short
        // of 1, which would otherwise cost an extra frame.
        if (waited >= limit - 1e-9 || r.engine().quitRequested()) {
            why = {w[1] + " " + w[2] + " within " + numberText(limit) + " s",
                   o ? (o->activeInHierarchy() ? "active" : "inactive") : err};
            return false;
        }
        r.frame();
        waited += r.frameSeconds();
    }
}

bool press(PlayRunner& r, const Words& w, Mismatch& why) {
    engine::GameObject* o = r.object(w[1], why);
    if (!o) return false;
    auto* button = o->getComponent<engine::Button>();
    if (!button) {
        why = {"a button at " + w[1], "an object without a button"};
        return false;
    }
    // The press goes through the UI system, which can refuse it, so a script cannot click a button
    // that is hidden, disabled or out of a pointer's reach.
    const engine::PressResult result = engine::UiSystem::of(r.engine()).press(*button);
    if (result != engine::PressResult::Clicked) {
        why = {"an active, interactable button", pressRefusal(result)};
        return false;
    }
    return true;
}

bool pointer(PlayRunner& r, const Words& w, Mismatch& why) {
    engine::GameObject* o = r.object(w[2], why);
    if (!o) return false;
    auto& ui = engine::UiSystem::of(r.engine());
    const bool down = w[1] == "down";
    // Down and up are separate commands, so a script can let frames pass between them; an up fails
    // unless the object was being held.
    if (!(down ? ui.pointerDown(*o) : ui.pointerUp(*o))) {
        why = {"pointer " + w[1] + " on " + w[2],
               down ? "the object is not shown" : "the object was not held"};
        return false;
    }
    return true;
}

bool key(PlayRunner& r, const Words& w, Mismatch&) {
    // The key gets no release from this command; a script sends "up" itself, or uses hold, which
    // pairs the two.
    r.input().key(w[2], w[1] == "down");
    return true;
}

bool hold(PlayRunner& r, const Words& w, Mismatch&) {
    r.input().key(w[1], true);
    // The frames have to run between the two key calls, or the game would get no frame in which
    // the key is down.
    r.runFor(*parseDuration(w[2]));
    r.input().key(w[1], false);
    return true;
}

bool slider(PlayRunner& r, const Words& w, Mismatch& why) {
    auto* s = usableWidget<engine::Slider>(r, w[1], "slider", "a slider", why);
    if (!s) return false;
    s->setValue(static_cast<float>(*parseNumber(w[2])));
    return true;
}

bool type(PlayRunner& r, const Words& w, Mismatch& why) {
    auto* field = usableWidget<engine::InputField>(r, w[1], "input field", "an input field", why);
    if (!field) return false;
    // Cleared first, so that the typed text replaces what the field held instead of adding to it;
    // endEdit then closes the edit.
    field->setText("");
    field->type(w[2]);
    field->endEdit();
    return true;
}

}  // namespace app::commands
