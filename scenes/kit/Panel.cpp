/*
 * Builds the kit's framed boxes: a titled panel, a pop-up card and a notice. The card and the
 * notice put everything under one outer object, so a script shows or hides the whole by switching
 * that object alone. The card also returns its text label, which lets a script change the message
 * later.
 */
#include "scenes/kit/Panel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace scenes::kit {

using engine::Anchor;
using engine::UiPlace;

engine::Image& panel(engine::UiParent parent, const PanelSpec& spec) {
    engine::Image& box = engine::makePanel(parent, spec.name, spec.place, spec.colour);
    // An empty title makes no label, so a script looking for "Title" finds one only on titled
    // panels.
    if (!spec.title.empty())
        engine::makeLabel(box, "Title", UiPlace::topBand(110), "<b>" + spec.title + "</b>",
                          HeadingSize, spec.titleColour);
    return box;
}

Card card(engine::UiParent parent, const CardSpec& spec) {
    using namespace palette;
    engine::Image& cover = engine::makePanel(parent, spec.name, UiPlace::fill(), Shade);
    // A pop-up is walked by the keyboard even over a play screen (the pause card).
    cover.gameObject().addComponent<engine::FocusScope>();
    engine::Image& c = engine::makePanel(cover, "Card", UiPlace::centered(spec.size), Paper);
    // It starts 40 below the card's top and is 110 high, ending at 150; the text begins at 170.
    engine::makeLabel(c, "Title", UiPlace::at(Anchor::Top, {spec.size.x - 100, 110}, {0, -40}),
                      "<b>" + spec.title + "</b>", TitleSize, Ink);
    // The text sits between the title and the button row.
    engine::TextLabel& text = engine::makeLabel(
        c, spec.textName, UiPlace::stretch(80, 80, 170, 200), spec.text, BodySize, Ink);
    // Switched off only after the card is complete. The returned pointers stay usable while it is
    // hidden.
    if (spec.startHidden) cover.gameObject().setActive(false);
    return {&cover.gameObject(), &c.gameObject(), &text};
}

engine::GameObject& warning(engine::UiParent parent, std::string name, std::string text) {
    engine::Image& box = engine::makePanel(parent, std::move(name),
                                           UiPlace::at(Anchor::Top, {980, 110}, {0, -180}), Warn);
    box.setRaycastTarget(false);
    engine::makeLabel(box, "Text", UiPlace::fill(), std::move(text), BodySize, palette::Paper);
    box.gameObject().setActive(false);
    return box.gameObject();
}

}  // namespace scenes::kit
