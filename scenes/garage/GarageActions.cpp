/*
 * Builds the top and bottom strips of a garage panel against the base GarageScreen, so that
 * screens derived from it can share them. garageHeader only binds a press, while garageActions
 * also stores the buttons and the price label in the screen for later use.
 */
#include "scenes/garage/GarageActions.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/garage/GarageScreen.h"
#include "scenes/kit/Button.h"
#include "scenes/kit/Press.h"
#include "scenes/kit/Row.h"

namespace scenes {

namespace {

using engine::Anchor;
using engine::UiPlace;
using kit::Tone;
using GS = game::GarageScreen;

// garageActions picks these out by position, so buy must stay first and test drive second.
constexpr kit::Press<GS> NotOwned[] = {
    {.name = "buyWithCoinBtn", .label = "BUY", .tone = Tone::Accent, .operation = &GS::BuyWithCoins},
    {.name = "testDriveBtn", .label = "TEST DRIVE", .tone = Tone::Calm, .operation = &GS::TestDrive},
};

}  // namespace

void garageHeader(engine::GameObject& panel, GS& screen, const std::string& title) {
    engine::Button& home = kit::button(panel, {"Home", "HOME", Tone::Stop},
                                       UiPlace::at(Anchor::TopLeft, {240, 100}, {30, -30}));
    kit::bindPress(home, screen, &GS::Home);
    engine::makeLabel(panel, "Title", UiPlace::at(Anchor::Top, {700, 110}, {0, -25}),
                      "<b>" + title + "</b>", kit::TitleSize, palette::Paper);
}

void garageActions(engine::GameObject& panel, GS& screen) {
    const std::vector<engine::Button*> b = kit::row(
        panel, {.anchor = Anchor::Bottom, .offset = {0, 40}, .slot = {320, kit::ButtonHeight}, .maxWidth = 900},
        screen, NotOwned);
    // As a child of the buy button, the price shows and hides with it. Its top lies 75 above the
    // button's top and it is 70 high, which leaves 5 between them.
    engine::TextLabel& price = engine::makeLabel(
        *b[0], "priceText", UiPlace::at(Anchor::Top, {320, 70}, {0, 75}), "0", kit::HeadingSize,
        palette::Gold);
    price.setBold(true);
    screen.buyWithCoinBtn = &b[0]->gameObject();
    screen.testDriveBtn = &b[1]->gameObject();
    screen.priceText = &price;

    // Centred at the same height as the row above, this button overlaps it, so the two sets are
    // not meant to show together.
    engine::Button& drive = kit::button(panel, {"driveBtn", "DRIVE", Tone::Go},
                                        UiPlace::at(Anchor::Bottom, {360, kit::ButtonHeight}, {0, 40}));
    kit::bindPress(drive, screen, &GS::Drive);
    screen.driveBtn = &drive.gameObject();
}

}  // namespace scenes
