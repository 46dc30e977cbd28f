/*
 * Lays out the controls of the mask screen in one group and ties them to the given script. The
 * header and action buttons are wired by shared garage helpers, while the arrows are only stored
 * in the script's fields.
 */
#include "scenes/garage/MaskPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/garage/MaskSelection.h"
#include "scenes/garage/GarageActions.h"
#include "scenes/kit/Button.h"

namespace scenes {

engine::GameObject& buildMaskPanel(engine::UiParent parent, game::MaskSelection& screen) {
    using engine::Anchor;
    using engine::UiPlace;
    engine::GameObject& panel = engine::makeGroup(parent, "MaskSelectionPanel");
    garageHeader(panel, screen, "FACE MASKS");
    screen.LeftBtn = &kit::button(panel, {"LeftBtn", "<", kit::Tone::Calm, kit::TitleSize},
                                  UiPlace::at(Anchor::Left, {140, 180}, {60, 0}));
    screen.RightBtn = &kit::button(panel, {"RightBtn", ">", kit::Tone::Calm, kit::TitleSize},
                                   UiPlace::at(Anchor::Right, {140, 180}, {-60, 0}));
    garageActions(panel, screen);
    // Hides the whole group at once, so showing the screen takes a single call on the returned
    // panel.
    panel.setActive(false);
    return panel;
}

}  // namespace scenes
