/*
 * Builds the car radio: a button on the driving screen, and a panel with two arrows, one label for
 * each station and an off text. The RadioWorking component ties them together; it receives the
 * pieces as handles, and the three buttons call its methods. Each station is an object carrying
 * its name label, a looping audio source and its station number, so switching the object switches
 * name and sound together. The component and the button sit on the driving screen, outside the
 * panel, so they are not switched off with it.
 */
#include "scenes/gameplay/GamePlayRadio.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/SoundSynth.h"
#include "game/menus/RadioStation.h"
#include "game/menus/RadioWorking.h"
#include "scenes/kit/Button.h"
#include "scenes/kit/Press.h"
#include "scenes/kit/Style.h"

namespace scenes {

namespace {

using engine::Anchor;
using engine::GameObject;
using engine::UiPlace;
using engine::Vec2;
using game::RadioWorking;
using kit::Tone;

// Beside the reset button along the top; the panel below the warnings, clear of the thumbs.
constexpr UiPlace RadioButtonPlace = UiPlace::at(Anchor::TopLeft, {200, 110}, {410, -30});
// The panel is 640 wide and each arrow takes 130 plus a margin of 10, so 640 - 2 * 140 = 360 is
// left for the 340 wide labels in the middle. Change these sizes together.
constexpr UiPlace PanelPlace = UiPlace::at(Anchor::TopLeft, {640, 130}, {30, -310});
constexpr Vec2 ArrowSize{130, 110};
constexpr engine::Color PanelColour{0.08f, 0.09f, 0.13f, 0.9f};

// Shares the stations' order with the garage's radio.
const char* const StationNames[] = {"CITY FM", "HARBOUR JAZZ", "NIGHT DRIVE"};
// The array takes its length from its names, so adding or dropping a name without changing the
// station count stops the build instead of reading past the end in the loop below.
static_assert(std::size(StationNames) == game::SoundSynth::RadioStations);

engine::TextLabel& centreLabel(engine::UiParent parent, std::string name, std::string text,
                               engine::Color colour) {
    engine::TextLabel& l = engine::makeLabel(parent, std::move(name),
                                             UiPlace::centered({340, 110}), std::move(text),
                                             kit::BodySize, colour);
    l.setBold(true);
    return l;
}

// An arrow button with its red look laid over it, shown when there is no further to go.
engine::Button& arrow(engine::UiParent panel, const char* name, const char* label, Anchor side,
                      float x, const char* redName, engine::Handle<GameObject>& red) {
    engine::Button& b = kit::button(panel, {name, label, Tone::Calm}, UiPlace::at(side, ArrowSize, {x, 0}));
    engine::Image& look = engine::makeImage(b, redName, UiPlace::fill(), {},
                                            palette::Stop);
    // The overlay covers the whole button, so it must let touches through or the arrow could not
    // be pressed while it shows.
    look.setRaycastTarget(false);
    // The overlay hides the button's own label, so the arrow sign is drawn again on top of it.
    engine::makeLabel(look, "Text", UiPlace::fill(), label, kit::ButtonTextSize, palette::Paper)
        .setBold(true);
    look.gameObject().setActive(false);
    red = &look.gameObject();
    return b;
}

}  // namespace

void buildRadio(GameObject& driving) {
    engine::Image& panel = engine::makePanel(driving, "RadioBG", PanelPlace, PanelColour);
    auto& radio = driving.addComponent<RadioWorking>();
    radio.RadioBG = &panel.gameObject();

    // The red backing is made before the off text, so the text is drawn over it.
    engine::Image& redRadio =
        engine::makeImage(panel, "RedRadio", UiPlace::centered({340, 90}), {}, palette::Stop);
    redRadio.setRaycastTarget(false);
    redRadio.gameObject().setActive(false);
    radio.RedRadio = &redRadio.gameObject();
    GameObject& off = centreLabel(panel, "OffText", "RADIO OFF", palette::Paper).gameObject();
    off.setActive(false);
    radio.OffText = &off;

    // All tracks share the same place in the panel and start hidden, so the names do not overlap.
    // Tracks are added in station order, which makes the index in Tracks equal to the station
    // number.
    for (int i = 0; i < game::SoundSynth::RadioStations; ++i) {
        // The station's name, and its loop, which plays each time the station is shown.
        GameObject& track =
            centreLabel(panel, "Track_" + std::to_string(i), StationNames[i], palette::Gold)
                .gameObject();
        track.addComponent<engine::AudioSource>().setLoop(true);
        track.addComponent<game::RadioStation>().station = i;
        track.setActive(false);
        radio.Tracks.emplace_back(&track);
    }

    engine::Button& prev = arrow(panel, "PrevSong", "<", Anchor::Left, 10, "RedLeft", radio.RedLeft);
    engine::Button& next = arrow(panel, "NextSong", ">", Anchor::Right, -10, "RedRight", radio.RedRight);
    kit::bindPress(prev, radio, &RadioWorking::PrevSong);
    kit::bindPress(next, radio, &RadioWorking::NextSong);
    // Hidden last, after the arrows are bound, so the radio starts closed but ready.
    panel.gameObject().setActive(false);

    engine::Button& open = kit::button(driving, {"radioBtn", "RADIO", Tone::Calm}, RadioButtonPlace);
    // One button both opens and closes the panel, through Toggle.
    kit::bindPress(open, radio, &RadioWorking::Toggle);
}

}  // namespace scenes
