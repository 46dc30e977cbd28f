/*
 * Connects the field's end-of-edit event to the handler that echoes and stores the entry.
 */
#include "game/menus/ProfileInput.h"

#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"

namespace game {

void ProfileInput::listen() {
    if (!inputField) return;
    // A handle rather than a bare pointer, so an edit ending after this component is gone does
    // nothing.
    const engine::Handle<ProfileInput> self(this);
    inputField->onEndEdit.add([self](const std::string& text) {
        if (self) self->HandleInput(text);
    });
}

void ProfileInput::HandleInput(const std::string& input) {
    if (input.empty()) return;
    if (displayText) displayText->setText("You entered: " + input);
    engine().store().setString(key_, input);
}

}  // namespace game
