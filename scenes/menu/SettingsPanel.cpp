/*
 * Lays out the settings card and the key-map page that opens over it, and hooks their widgets to
 * the game scripts. buildSettingsPanel puts a SettingPanel on the card's cover, then the row
 * helpers create the sliders and option buttons, bind them to that script's methods and fill in
 * the fields it works with. The key-map page is a second cover under the same parent with its own
 * ControlsPage script, opened and closed by switching that cover's active state. Listeners written
 * here hold handles and test them, so a press after the target has gone does nothing.
 */
#include "scenes/menu/SettingsPanel.h"

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/menus/ControlsPage.h"
#include "game/menus/SettingBtns.h"
#include "game/menus/SettingPanel.h"
#include "scenes/kit/Button.h"
#include "scenes/kit/Panel.h"
#include "scenes/kit/Press.h"
#include "scenes/kit/Row.h"
#include "scenes/kit/Values.h"
#include "scenes/menu/ProfilePanel.h"

namespace scenes {

namespace {

using engine::Anchor;
using engine::UiPlace;
using engine::Vec2;
using game::SettingPanel;

// Row positions below are measured from the card's centre, so anything placed on it has to stay
// within 750 to either side.
constexpr Vec2 CardSize{1500, 900};
constexpr engine::Color CardColour{0.11f, 0.12f, 0.16f, 1};
// Captions are 300 wide around -550, so they end at -400. Four slots of 220 with gaps of 20 make
// 940, which centred on 170 runs from -300 to 640, clear of the captions and of the card's edge.
constexpr float OptionsLeft = 170;  // where the option rows centre, right of their captions
// A label's position is the number its button passes on, so LOW gives 0 and HIGH gives 2;
// reordering the list changes what each button sets.
constexpr std::array<std::string_view, 3> GraphicLevels{"LOW", "MEDIUM", "HIGH"};
// The vehicle package's touch control types, in its order.
constexpr std::array<std::string_view, 4> ControlSchemes{"BUTTONS", "TILT", "WHEEL", "JOYSTICK"};

engine::TextLabel& caption(engine::GameObject& card, const std::string& name, std::string text,
                           float y) {
    engine::TextLabel& l = engine::makeLabel(card, name, UiPlace::centered({300, 90}, {-550, y}),
                                             std::move(text), kit::BodySize, palette::Paper);
    l.setAlignment(engine::TextAlign::MiddleLeft);
    l.setBold(true);
    return l;
}

// Builds one slider with its percentage and ties both to the panel. The label is written straight
// into value, a reference to the panel's own field, while the slider is returned for the caller to
// store. The slider spans -640 to 460 and the number 490 to 650, which keeps them 30 apart.
engine::Slider& volume(engine::GameObject& card, SettingPanel& panel, const char* name,
                       const char* text, float y, engine::Handle<engine::TextLabel>& value,
                       void (SettingPanel::*changed)()) {
    // The slider starts at 1, matching the label's first text of 100. It gets that value before
    // the listener below is added, so building the row does not call the panel.
    engine::Slider& s = kit::sliderRow(card, {.name = name,
                                              .caption = text,
                                              .place = UiPlace::centered({1100, 90}, {-90, y}),
                                              .value = 1});
    engine::TextLabel& percent =
        engine::makeLabel(card, std::string(name) + "Value",
                          UiPlace::centered({160, 90}, {570, y}), "100", kit::BodySize,
                          palette::Paper);
    percent.setBold(true);
    value = &percent;
    // The panel method takes no argument, so the event's value is not passed on. The
    // pointer-to-member call needs the raw pointer, hence get() after the handle has been tested.
    s.onValueChanged.add([self = engine::Handle<SettingPanel>(&panel), changed](float) {
        if (self) (self.get()->*changed)();
    });
    return s;
}

// Makes one button per label and returns their SettingBtns in label order. N comes from the array,
// so a longer list also produces a higher index, which choose must be ready to accept.
template <std::size_t N>
std::vector<engine::Handle<game::SettingBtns>> options(
    engine::GameObject& card, SettingPanel& panel, const char* prefix,
    const std::array<std::string_view, N>& labels, float y,
    void (SettingPanel::*choose)(int)) {
    const kit::RowSpec spec{.anchor = Anchor::Center,
                            .offset = {OptionsLeft, y},
                            .slot = {220, 100},
                            .gap = 20,
                            .maxWidth = 1060};
    const std::vector<UiPlace> slots = kit::rowLayout(spec, labels);
    std::vector<engine::Handle<game::SettingBtns>> out;
    for (std::size_t i = 0; i < N; ++i) {
        engine::Button& b = kit::button(
            card, {std::string(prefix) + std::to_string(i), std::string(labels[i]), kit::Tone::Calm},
            slots[i]);
        game::SettingBtns& looks = b.gameObject().addComponent<game::SettingBtns>();
        // The chosen one is underlined in gold; the others in the button's own shade.
        const UiPlace line = UiPlace::at(Anchor::Bottom, {slots[i].sizeDelta.x - 50, 10}, {0, 10});
        // Both underlines take the same place, so just one of the pair should be active at a time;
        // SettingBtns gets the two objects to switch between. On a 220 slot each line is 170 wide.
        engine::Image& on = engine::makeImage(b, "selected", line, {}, palette::Gold);
        engine::Image& off = engine::makeImage(b, "unSelected", line, {}, kit::Track);
        // The lines lie on top of the button, so they let touches through to it.
        on.setRaycastTarget(false);
        off.setRaycastTarget(false);
        looks.selected = &on.gameObject();
        looks.unSelected = &off.gameObject();
        kit::bindPress(b, panel, choose, static_cast<int>(i));
        out.emplace_back(&looks);
    }
    return out;
}

// One row per action of the key map (it has twelve), with room for a few more.
constexpr int ControlRows = 14;
// Rows are 46 high, which leaves 4 between them; a taller row needs a larger step.
constexpr float RowStep = 50;

// The controls page over the settings card: every action, its keys, its pad buttons and a
// CHANGE button; RESET and BACK along the bottom.
engine::GameObject& controlsPage(engine::UiParent parent, const std::string& name) {
    const kit::Card c = kit::card(parent, {.name = name + "Controls",
                                           .title = "KEYS AND GAMEPAD",
                                           .text = "",
                                           .size = {1700, 1040},
                                           .textName = "txtMessage"});
    engine::GameObject& card = *c.card;
    if (auto* back = card.getComponent<engine::Image>()) back->setColor(CardColour);
    for (engine::GameObject* child : card.children())
        if (auto* title = child->getComponent<engine::TextLabel>()) title->setColor(palette::Paper);
    game::ControlsPage& page = c.cover->addComponent<game::ControlsPage>();
    // Makes one left-aligned cell of a row, empty until the page script fills it. In the 1560-wide
    // row the cells cover 0 to 640, 660 to 980 and 1000 to 1340, and the CHANGE button takes the
    // last 200 from 1360.
    const auto column = [](engine::GameObject& row, const char* n, float x, float w) -> engine::TextLabel& {
        engine::TextLabel& t = engine::makeLabel(row, n, UiPlace::at(Anchor::Left, {w, 46}, {x, 0}), "",
                                                 kit::CaptionSize, palette::Paper);
        t.setAlignment(engine::TextAlign::MiddleLeft);
        return t;
    };
    for (int i = 0; i < ControlRows; ++i) {
        // The first row hangs 150 below the card's top to clear the title; the twelfth, with i at
        // 11, is at -150 - 50 * 11 = -700.
        engine::GameObject& row = engine::makeGroup(
            card, "Row" + std::to_string(i),
            UiPlace::at(Anchor::Top, {1560, 46}, {0, -150 - RowStep * static_cast<float>(i)}));
        game::ControlsPage::Row r;
        r.root = &row;
        r.action = &column(row, "Action", 0, 640);
        r.keys = &column(row, "Keys", 660, 320);
        r.pads = &column(row, "Pad", 1000, 340);
        engine::Button& change = kit::button(
            row, {"Btn_Change", "CHANGE", kit::Tone::Calm, kit::CaptionSize},
            UiPlace::at(Anchor::Right, {200, 46}));
        // The bound number must equal the row's index in page.rows. It does because each pass
        // binds i and then pushes exactly one row.
        kit::bindPress(change, page, &game::ControlsPage::Btn_Change, i);
        page.rows.push_back(r);
    }
    // The message line sits between the rows and the buttons.
    c.text->setFontSize(kit::CaptionSize);
    // Set after the loop that paints the card's own labels, so gold is the colour that stays.
    c.text->setColor(palette::Gold);
    if (auto* place = c.text->gameObject().getComponent<engine::RectLayout>())
        place->setPlace(UiPlace::at(Anchor::Bottom, {1560, 50}, {0, 175}));
    page.txtMessage = c.text;
    engine::Button& reset = kit::button(card, {"Btn_ResetControls", "RESET", kit::Tone::Stop},
                                        UiPlace::at(Anchor::Bottom, {300, 100}, {-170, 50}));
    kit::bindPress(reset, page, &game::ControlsPage::Btn_ResetControls);
    engine::Button& back =
        kit::button(card, {"Btn_Close_Controls", "BACK", kit::Tone::Go, kit::ButtonTextSize, kit::Role::Back},
                    UiPlace::at(Anchor::Bottom, {300, 100}, {170, 50}));
    back.onClick.add([cover = engine::Handle<engine::GameObject>(c.cover)] {
        if (cover) cover->setActive(false);
    });
    return *c.cover;
}

}  // namespace

SettingsPanelParts buildSettingsPanel(engine::UiParent parent, const std::string& name) {
    const kit::Card c = kit::card(parent, {.name = name, .title = "SETTINGS", .text = "", .size = CardSize});
    c.text->gameObject().setActive(false);  // the rows say it all
    engine::GameObject& card = *c.card;
    // A dark card, so the sliders and their captions read as on every other dark panel.
    if (auto* back = card.getComponent<engine::Image>()) back->setColor(CardColour);
    for (engine::GameObject* child : card.children())
        if (auto* title = child->getComponent<engine::TextLabel>()) title->setColor(palette::Paper);
    SettingPanel& panel = c.cover->addComponent<SettingPanel>();

    // The value label is handed over by reference inside volume, the slider by this assignment;
    // the panel has both only once the statement is done.
    panel.musicSlider =
        &volume(card, panel, "Music", "Music", 230, panel.musicValue, &SettingPanel::Btn_Music_VolSet);
    panel.soundSlider = &volume(card, panel, "Sound", "Effects", 120, panel.soundValue,
                                &SettingPanel::Btn_Sound_VolSet);
    caption(card, "GraphicsCaption", "Graphics", 0);
    panel.graphicBtns =
        options(card, panel, "Graphic_", GraphicLevels, 0, &SettingPanel::Btn_Set_Graphic);
    caption(card, "ControlsCaption", "Controls", -130);
    panel.controlBtns =
        options(card, panel, "Control_", ControlSchemes, -130, &SettingPanel::Btn_Set_Conrol);

    engine::TextLabel& version = engine::makeLabel(
        card, "txtVersion", UiPlace::at(Anchor::BottomLeft, {400, 80}, {70, 55}), "",
        kit::CaptionSize, palette::Paper);
    version.setAlignment(engine::TextAlign::MiddleLeft);
    panel.txtVersion = &version;

    engine::Button& close = kit::button(card, {"Btn_Close_Setting", "CLOSE", kit::Tone::Go, kit::ButtonTextSize, kit::Role::Back},
                                        UiPlace::at(Anchor::BottomRight, {300, 110}, {-60, 40}));
    buildProfilePanel(card);
    // Built under the same parent as the settings cover and not inside the card, so it is a page
    // of its own with its own active state.
    engine::GameObject& controls = controlsPage(parent, name);
    // KEYS ends 710 from the right edge and CLOSE begins 360 from it, leaving 350 between them for
    // anything else in that corner.
    engine::Button& keys = kit::button(card, {"Btn_Open_Controls", "KEYS", kit::Tone::Calm},
                                       UiPlace::at(Anchor::BottomRight, {240, 110}, {-710, 40}));
    keys.onClick.add([cover = engine::Handle<engine::GameObject>(&controls)] {
        if (cover) cover->setActive(true);
    });
    return {&panel, &close};
}

}  // namespace scenes
