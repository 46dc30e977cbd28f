/*
 * Puts the Bucks pill on the canvas and builds four pop-up cards under one panel. The panel and
 * the cards' covers go into the screen as handles, and the buttons are bound to that screen's
 * methods, so opening and closing are left to it. The handles must be set before another screen
 * copies them, as the scene builder does for the masks.
 */
#include "scenes/garage/GaragePopups.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/garage/GarageCarSelection.h"
#include "scenes/garage/BucksPill.h"
#include "scenes/kit/Button.h"
#include "scenes/kit/Panel.h"
#include "scenes/kit/Press.h"

namespace scenes {

namespace {

using engine::Anchor;
using engine::UiPlace;
using kit::Tone;
using GCS = game::GarageCarSelection;
using GS = game::GarageScreen;

// One string for the three cards that quote the amount, so their texts agree with GS::VideoBucks.
const std::string VideoBucks = std::to_string(GS::VideoBucks);

constexpr kit::Press<GCS> NoBucksButtons[] = {
    {.name = "Btn_Ok", .label = "OK", .tone = Tone::Stop, .operation = &GCS::CloseAdPopup},
    {.name = "Btn_FreeBucks", .label = "FREE BUCKS", .tone = Tone::Accent, .operation = &GCS::OpenAdpopup},
};
constexpr kit::Press<GCS> OfferButtons[] = {
    {.name = "Btn_NoThanks", .label = "NO THANKS", .tone = Tone::Stop, .operation = &GCS::CloseAdPopup},
    {.name = "ShowAD", .label = "WATCH", .tone = Tone::Go, .operation = &GCS::ShowAD},
};
// Shared by the reward and the no-video cards, which leave the player nothing to do but close
// them.
constexpr kit::Press<GCS> DoneButtons[] = {
    {.name = "Btn_Done", .label = "OK", .tone = Tone::Go, .operation = &GCS::CloseAdPopup},
};

}  // namespace

void buildGaragePopups(engine::UiParent canvas, GCS& screen) {
    // The 90 units kept free hold the button below, 80 wide and 10 in from the right edge; the
    // number ends 30 further left.
    engine::Image& pill =
        bucksPill(canvas, UiPlace::at(Anchor::TopRight, {420, 96}, {-30, -30}), 90);
    engine::Button& more = kit::button(pill, {"OpenAdpopup", "+", Tone::Go, kit::HeadingSize},
                                       UiPlace::at(Anchor::Right, {80, 80}, {-10, 0}));
    kit::bindPress(more, screen, &GCS::OpenAdpopup);

    engine::GameObject& panel = engine::makeGroup(canvas, "AdPannel");
    // Under the offer, so asking for free Bucks from here shows the offer on top.
    const kit::Card noBucks = kit::card(
        panel, {.name = "NotEnoughCoins",
                .title = "NOT ENOUGH BUCKS",
                .text = "Collect Bucks in the city, or watch a video for " + VideoBucks + " more."});
    kit::cardButtons(noBucks, screen, NoBucksButtons);
    const kit::Card offer = kit::card(
        panel, {.name = "AdPopup",
                .title = "FREE BUCKS",
                .text = "Watch a short video for " + VideoBucks + " Bucks."});
    kit::cardButtons(offer, screen, OfferButtons);
    const kit::Card given = kit::card(
        panel, {.name = "RewardGiven", .title = "+" + VideoBucks + " BUCKS", .text = "Spend them on a new look."});
    kit::cardButtons(given, screen, DoneButtons);
    const kit::Card none = kit::card(
        panel, {.name = "AdNotready", .title = "NO VIDEO", .text = "There is no video to watch right now."});
    kit::cardButtons(none, screen, DoneButtons);
    // Hides all four cards at once, whatever their own state; a card can show only while this
    // panel is active too.
    panel.setActive(false);

    screen.AdPannel = &panel;
    screen.AdPopup = offer.cover;
    screen.RewardGiven = given.cover;
    screen.AdNotready = none.cover;
    screen.NotEnoughCoins = noBucks.cover;
}

}  // namespace scenes
