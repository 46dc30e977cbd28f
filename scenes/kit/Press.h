#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "scenes/kit/Style.h"

namespace scenes::kit {

// The one way a builder ties a button to a script: a press calls the operation on the script,
// and does nothing once the script is gone (the button may outlive it by a frame on a scene
// load). Extra arguments are bound now, e.g. bindPress(b, menu, &MainMenu::OpenPanel, 3).
template <class Script, class... Args>
void bindPress(engine::Button& button, Script& script, void (Script::*operation)(Args...),
               std::type_identity_t<Args>... args) {
    button.onClick.add([self = engine::Handle<Script>(&script), operation, args...] {
        if (self) (self.get()->*operation)(args...);
    });
}

// For a press that does more than call one operation: `then(script)` runs while it lives. An
// operation the script inherits comes here too.
template <class Script, class Then>
requires std::is_invocable_v<Then&, Script&>
void bindPress(engine::Button& button, Script& script, Then then) {
    button.onClick.add([self = engine::Handle<Script>(&script), then = std::move(then)]() mutable {
        if (self) std::invoke(then, *self.get());
    });
}

using Role = engine::ButtonRole;

// A row of a button table: the button, the script operation it calls and, for the screen's
// main button and its way back, what Enter or Escape presses.
template <class Script>
struct Press {
    const char* name;
    const char* label;
    Tone tone = Tone::Calm;
    void (Script::*operation)() = nullptr;
    Role role = Role::None;
};

}  // namespace scenes::kit
