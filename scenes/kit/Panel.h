#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/UiBuilder.h"
#include "scenes/kit/Row.h"

namespace engine {
class GameObject;
class Image;
class TextLabel;
}  // namespace engine

namespace scenes::kit {

// A box that takes pointers, with an optional title along its top.
struct PanelSpec {
    std::string name;
    engine::UiPlace place = engine::UiPlace::fill();
    engine::Color colour = palette::Shade;
    std::string title;
    engine::Color titleColour = palette::Paper;
};
engine::Image& panel(engine::UiParent parent, const PanelSpec& spec);

// A pop-up: a dimmer over the whole parent that blocks what lies beneath, a card in its middle
// with a title and a text, and room for a row of buttons along the card's bottom. Hidden until
// a script shows it, unless `startHidden` is off.
struct CardSpec {
    std::string name;
    std::string title;
    std::string text;
    engine::Vec2 size{1000, 560};
    bool startHidden = true;
    std::string textName = "Text";
};
struct Card {
    engine::GameObject* cover = nullptr;  // what scripts show and hide
    engine::GameObject* card = nullptr;
    engine::TextLabel* text = nullptr;
};
Card card(engine::UiParent parent, const CardSpec& spec);

// The row along a card's bottom.
template <class Script, std::size_t N>
std::vector<engine::Button*> cardButtons(const Card& c, Script& script,
                                         const Press<Script> (&presses)[N]) {
    RowSpec spec;
    spec.maxWidth = 940;
    return row(*c.card, spec, script, presses);
}

// A notice across the top of the screen, hidden until shown. It takes no pointers: touches go
// through to the controls beneath.
engine::GameObject& warning(engine::UiParent parent, std::string name, std::string text);

}  // namespace scenes::kit
