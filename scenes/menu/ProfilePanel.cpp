/*
 * Builds the profile pop-up on the settings card: the button that opens it, a name and an age
 * field, and the button that closes it. Each field is wired to a handler component on the pop-up's
 * cover. Both buttons do no more than switch that cover on or off.
 */
#include "scenes/menu/ProfilePanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "game/menus/ProfileInput.h"
#include "game/menus/TextInputHandlerAge.h"
#include "game/menus/TextInputHandlerName.h"
#include "scenes/content/Palette.h"
#include "scenes/kit/Button.h"
#include "scenes/kit/Panel.h"
#include "scenes/kit/Style.h"

namespace scenes {

namespace {

using engine::Anchor;
using engine::GameObject;
using engine::UiPlace;

constexpr int NameLetters = 20;
// Limits the characters, not the value: three digits reach 999.
constexpr int AgeDigits = 3;

// One row of the form. y is the centre of the field measured from the card's centre, and the echo
// hangs 75 below it: the name at 130 has its echo at 55, still above the age field at -60.
struct FieldSpec {
    const char* name;
    const char* caption;
    const char* placeholder;
    float y;
    engine::InputContentType type;
    int limit;
};

// A caption, the field and, under it, the echo of what was typed.
void field(GameObject& card, const FieldSpec& spec, game::ProfileInput& handler) {
    engine::TextLabel& caption =
        engine::makeLabel(card, std::string(spec.name) + "Caption",
                          UiPlace::centered({220, 90}, {-360, spec.y}), spec.caption,
                          kit::BodySize, palette::Ink);
    caption.setAlignment(engine::TextAlign::MiddleLeft);
    caption.setBold(true);
    engine::InputField& input = engine::makeInputField(
        card, spec.name, UiPlace::centered({600, 90}, {90, spec.y}), spec.placeholder,
        kit::BodySize);
    input.setContentType(spec.type);
    input.setCharacterLimit(spec.limit);
    engine::TextLabel& echo =
        engine::makeLabel(card, std::string(spec.name) + "Echo",
                          UiPlace::centered({600, 56}, {90, spec.y - 75}), "", kit::CaptionSize,
                          palette::Ink);
    echo.setAlignment(engine::TextAlign::MiddleLeft);
    // Both handlers derive from ProfileInput, so this one function can wire either of them.
    handler.inputField = &input;
    handler.displayText = &echo;
}

}  // namespace

void buildProfilePanel(GameObject& settingsCard) {
    // Before the pop-up, so that the pop-up's dimmer lies over it.
    engine::Button& open = kit::button(settingsCard, {"Btn_Open_Profile", "PROFILE", kit::Tone::Calm},
                                       UiPlace::at(Anchor::BottomRight, {300, 110}, {-380, 40}));
    const kit::Card c = kit::card(settingsCard, {.name = "panelProfile",
                                                 .title = "PROFILE",
                                                 .text = "",
                                                 .size = {1100, 700}});
    // The fields take the middle of the card, so its own text line is switched off.
    c.text->gameObject().setActive(false);
    GameObject& card = *c.card;
    field(card,
          {.name = "inputName", .caption = "Name", .placeholder = "Your name", .y = 130,
           .type = engine::InputContentType::Standard, .limit = NameLetters},
          c.cover->addComponent<game::TextInputHandlerName>());
    field(card,
          {.name = "inputAge", .caption = "Age", .placeholder = "Your age", .y = -60,
           .type = engine::InputContentType::IntegerNumber, .limit = AgeDigits},
          c.cover->addComponent<game::TextInputHandlerAge>());

    // The callbacks keep a handle because the opening button sits outside the cover and may
    // outlast it; a press then does nothing.
    const engine::Handle<GameObject> cover(c.cover);
    engine::Button& done = kit::button(card, {"Btn_Close_Profile", "DONE", kit::Tone::Go},
                                       UiPlace::at(Anchor::Bottom, {300, 110}, {0, 40}));
    done.onClick.add([cover] {
        if (cover) cover->setActive(false);
    });
    // Bound last because the cover did not exist yet when the button was made.
    open.onClick.add([cover] {
        if (cover) cover->setActive(true);
    });
}

}  // namespace scenes
