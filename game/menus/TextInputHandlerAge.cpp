/*
 * Puts the stored age back into the input field when the component starts, then calls listen();
 * with nothing stored, the field keeps its scene text.
 */
#include "game/menus/TextInputHandlerAge.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/InputField.h"
#include "game/core/StoredKeys.h"

namespace game {

TextInputHandlerAge::TextInputHandlerAge() : ProfileInput(StoredKeys::PlayerAge.text) {}

void TextInputHandlerAge::start() {
    engine::SettingsStore& store = engine().store();
    const auto key = StoredKeys::PlayerAge.text;
    if (store.hasKey(key)) {
        if (inputField)
            inputField->setText(store.getString(key));
        else
            engine().log().warning("TextInputHandlerAge: no input field to show the stored age in");
    }
    // Comes last and runs in each case, even when there was no field to fill.
    listen();
}

}  // namespace game
