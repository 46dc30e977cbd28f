/*
 * Assembles the garage's pause pop-up from the kit's card, which is recoloured and then given two
 * volume sliders, a radio row and three buttons. The PauseScreen component sits on the card's
 * cover, the object returned to the caller, and must exist before the sliders and buttons that are
 * bound to it. The radio works apart from it, through a GarageRadio component on its own row.
 */
#include "scenes/garage/GaragePauseScreen.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/core/SoundSynth.h"
#include "game/garage/GarageRadio.h"
#include "game/garage/PauseScreen.h"
#include "scenes/kit/Button.h"
#include "scenes/kit/Panel.h"
#include "scenes/kit/Press.h"
#include "scenes/kit/Values.h"

namespace scenes {

namespace {

using engine::Anchor;
using engine::UiPlace;
using game::PauseScreen;
using kit::Press;
using kit::Tone;

constexpr engine::Vec2 CardSize{1300, 860};
constexpr engine::Color CardColour{0.11f, 0.12f, 0.16f, 1};

constexpr Press<PauseScreen> PauseButtons[] = {
    {.name = "Resume", .label = "RESUME", .tone = Tone::Go, .operation = &PauseScreen::Resume},
    {.name = "Save", .label = "SAVE", .tone = Tone::Calm, .operation = &PauseScreen::Save},
    {.name = "Home", .label = "HOME", .tone = Tone::Stop, .operation = &PauseScreen::Home},
};

// The stations' names, in the order of the sound manager's stations.
const char* const StationNames[] = {"CITY FM", "HARBOUR JAZZ", "NIGHT DRIVE"};
// A station added to the synth without a name here stops the build. Only the number is checked;
// the order has to be kept by hand.
static_assert(std::size(StationNames) == game::SoundSynth::RadioStations);

engine::Slider& volume(engine::GameObject& card, PauseScreen& pause, const char* name,
                       const char* caption, float y, void (PauseScreen::*changed)()) {
    engine::Slider& s = kit::sliderRow(card, {.name = name,
                                              .caption = caption,
                                              .place = UiPlace::centered({1000, 90}, {0, y}),
                                              .value = 1});
    // Added after the row has its starting value of 1, so building the slider does not call
    // `changed`. The callback drops the slider's value, since `changed` takes none, and tests its
    // handle at every change, doing nothing once that is empty.
    s.onValueChanged.add([self = engine::Handle<PauseScreen>(&pause), changed](float) {
        if (self) (self.get()->*changed)();
    });
    return s;
}

void radio(engine::GameObject& card) {
    // The 1000 units are shared out as caption 0 to 250, previous 260 to 390, station 400 to 860
    // and next 870 to 1000, so widening one part means moving its neighbours.
    engine::GameObject& row = engine::makeGroup(card, "Radio", UiPlace::centered({1000, 110}, {0, -40}));
    auto& radio = row.addComponent<game::GarageRadio>();
    engine::TextLabel& caption = engine::makeLabel(
        row, "Caption", UiPlace::at(Anchor::Left, {250, 90}, {0, 0}), "Radio", kit::BodySize,
        palette::Paper);
    caption.setAlignment(engine::TextAlign::MiddleLeft);
    engine::Button& prev =
        kit::button(row, {"RadioPrevious", "<", Tone::Calm}, UiPlace::at(Anchor::Left, {130, 100}, {260, 0}));
    engine::Button& next =
        kit::button(row, {"RadioNext", ">", Tone::Calm}, UiPlace::at(Anchor::Right, {130, 100}, {0, 0}));
    radio.txtStation = &engine::makeLabel(row, "txtStation",
                                          UiPlace::at(Anchor::Left, {460, 100}, {400, 0}), "",
                                          kit::BodySize, palette::Gold);
    radio.txtStation->setBold(true);
    radio.stationNames.assign(std::begin(StationNames), std::end(StationNames));
    radio.musicName = "GARAGE MUSIC";
    radio.tuning = game::SoundSynth::radioTuning();
    kit::bindPress(prev, radio, &game::GarageRadio::Previous);
    kit::bindPress(next, radio, &game::GarageRadio::Next);
}

}  // namespace

engine::GameObject& buildGaragePauseScreen(engine::UiParent parent) {
    const kit::Card c =
        kit::card(parent, {.name = "PauseScreen", .title = "PAUSED", .text = "", .size = CardSize});
    // The card was made with an empty text, so its label is switched off.
    c.text->gameObject().setActive(false);
    engine::GameObject& card = *c.card;
    // A dark card, so the sliders and their captions read as on the settings panel.
    if (auto* back = card.getComponent<engine::Image>()) back->setColor(CardColour);
    // Runs before the sliders, radio and buttons join the card, so it reaches only labels the card
    // came with.
    for (engine::GameObject* child : card.children())
        if (auto* title = child->getComponent<engine::TextLabel>()) title->setColor(palette::Paper);

    auto& pause = c.cover->addComponent<PauseScreen>();
    pause.MusicSlider = &volume(card, pause, "MusicSlider", "Music", 220, &PauseScreen::onMusicSliderChanged);
    pause.SoundSlider = &volume(card, pause, "SoundSlider", "Sound", 100, &PauseScreen::onSoundSliderChanged);
    radio(card);
    kit::cardButtons(c, pause, PauseButtons);
    return *c.cover;
}

}  // namespace scenes
