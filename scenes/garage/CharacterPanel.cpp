/*
 * Builds the character screen's widgets and hands them to the GarageCarSelection that drives them.
 * buildCharacterPanel makes one group and passes it, with the screen, through the header, list,
 * stats and action builders, which add their widgets to the group and bind or store what the
 * screen needs. The link to the screen is positional: an entry's place in the catalog is the
 * argument of its press and its index in the screen's widget lists.
 */
#include "scenes/garage/CharacterPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/garage/GarageCarSelection.h"
#include "scenes/content/GarageCatalog.h"
#include "scenes/garage/GarageActions.h"
#include "scenes/kit/Button.h"
#include "scenes/kit/Panel.h"
#include "scenes/kit/Press.h"
#include "scenes/kit/Row.h"
#include "scenes/kit/Values.h"

namespace scenes {

namespace {

using engine::Anchor;
using engine::UiPlace;
using engine::Vec2;
using kit::Tone;
using GCS = game::GarageCarSelection;

constexpr float BandTop = 160;  // below the title band
constexpr Vec2 ListCard{440, 150};
constexpr Vec2 StatsCard{640, 560};
constexpr float StatRow = 80;
constexpr engine::Color CardColour{0.16f, 0.18f, 0.24f, 0.92f};
constexpr engine::Color Selected = palette::BucksGreen;
constexpr engine::Color LockTint{0.05f, 0.05f, 0.07f, 0.55f};

// One entry of the list: the button with the selection stripe along its left edge, the name,
// the tick, the lock and the price tag.
void listEntry(engine::GameObject& list, GCS& screen, int index, const GarageCharacterInfo& who,
               const UiPlace& place) {
    const std::string n = std::to_string(index);
    engine::Button& b = engine::makeButton(list, "Character_" + n, place, {}, {}, CardColour);
    kit::bindPress(b, screen, &GCS::CharacterPress, index);
    // The anchors pin the stripe to the left edge over the full height, so sizeDelta gives it a
    // width of 12 and adds nothing to the height; the left pivot keeps that width inside the
    // button.
    UiPlace stripe = UiPlace::span({0, 0}, {0, 1});
    stripe.pivot = {0, 0.5f};
    stripe.sizeDelta = {12, 0};
    engine::Image& frame = engine::makeImage(b, "Selected", stripe, {}, Selected);
    frame.setRaycastTarget(false);

    engine::TextLabel& name = engine::makeLabel(
        b, "Name", UiPlace::at(Anchor::TopLeft, {300, 70}, {24, -10}),
        "<b>" + std::string(who.name) + "</b>", kit::HeadingSize, palette::Paper);
    name.setAlignment(engine::TextAlign::MiddleLeft);
    engine::TextLabel& tick = engine::makeLabel(
        b, "Tick", UiPlace::at(Anchor::TopRight, {80, 80}, {-12, -6}), "<b>\u2713</b>",
        kit::HeadingSize, Selected);
    // Made after the name and tick but before the price tag, the tint covers the first two and
    // leaves the price at full strength. It fills the button, so it must not be a raycast target,
    // or it would take the presses meant for the button.
    engine::Image& lock = engine::makeImage(b, "Lock", UiPlace::fill(), {}, LockTint);
    lock.setRaycastTarget(false);
    engine::TextLabel& lockText = engine::makeLabel(
        lock, "Text", UiPlace::at(Anchor::BottomLeft, {220, 56}, {24, 10}), "LOCKED",
        kit::CaptionSize, palette::Paper);
    lockText.setAlignment(engine::TextAlign::MiddleLeft);
    engine::TextLabel& tag = engine::makeLabel(
        b, "Available", UiPlace::at(Anchor::BottomRight, {200, 56}, {-24, 10}),
        "<b>" + std::to_string(who.price) + "$</b>", kit::BodySize, palette::Gold);
    tag.setAlignment(engine::TextAlign::MiddleRight);

    // The five lists grow together, once per entry, so the same index in each refers to one
    // character. Leaving an entry out of one list would shift the later ones in it.
    screen.Names.emplace_back(&name);
    screen.SelectedPngs.emplace_back(&frame.gameObject());
    screen.TickPngs.emplace_back(&tick.gameObject());
    screen.LockPngs.emplace_back(&lock.gameObject());
    screen.AvailablePngs.emplace_back(&tag.gameObject());
}

void characterList(engine::GameObject& panel, GCS& screen) {
    const auto people = GarageCatalog::characters();
    const int n = static_cast<int>(people.size());
    // n cards have n - 1 gaps between them: three cards take 450 plus two gaps.
    const float height = ListCard.y * static_cast<float>(n) + kit::Gap * static_cast<float>(n - 1);
    engine::GameObject& list = engine::makeGroup(
        panel, "CharacterList", UiPlace::at(Anchor::TopLeft, {ListCard.x, height}, {30, -BandTop}));
    const std::vector<UiPlace> places =
        kit::gridLayout({.cell = ListCard, .columns = 1}, n);
    for (int i = 0; i < n; ++i) listEntry(list, screen, i, people[static_cast<std::size_t>(i)],
                                         places[static_cast<std::size_t>(i)]);
}

void statsCard(engine::GameObject& panel, GCS& screen) {
    kit::PanelSpec spec;
    spec.name = "Stats";
    spec.place = UiPlace::at(Anchor::TopRight, StatsCard, {-30, -BandTop});
    engine::Image& card = kit::panel(panel, spec);
    engine::TextLabel& name = engine::makeLabel(card, "CharName", UiPlace::topBand(110), "",
                                                kit::HeadingSize, palette::Paper);
    name.setBold(true);
    screen.CharName = &name;
    // Pairs a caption with the screen's handle for it, as a pointer to member, so that one loop
    // can fill differently named fields.
    struct Bar {
        const char* caption;
        engine::Handle<engine::Image> GCS::*field;
    };
    constexpr Bar Bars[] = {{"Walk", &GCS::Walk},
                            {"Run", &GCS::Run},
                            {"Jump", &GCS::Jump},
                            {"Slide", &GCS::Slide},
                            {"Skills", &GCS::Skills}};
    // Offsets run down from the card's top: -140, -220, -300, -380, -460. The last bar, 64 high,
    // ends at 524 of the card's 560, so a sixth would need a taller card.
    float y = -140;
    for (const Bar& bar : Bars) {
        screen.*bar.field = &kit::statBar(
            card, {.name = bar.caption,
                   .caption = bar.caption,
                   .fillName = "fillBar",
                   .place = UiPlace::at(Anchor::Top, {StatsCard.x - 60, 64}, {0, y}),
                   .colour = palette::BucksGreen});
        y -= StatRow;
    }
}

}  // namespace

engine::GameObject& buildCharacterPanel(engine::UiParent parent, GCS& screen) {
    engine::GameObject& panel = engine::makeGroup(parent, "CarSelectionPanel");
    garageHeader(panel, screen, "CHARACTERS");
    characterList(panel, screen);
    statsCard(panel, screen);
    garageActions(panel, screen);
    return panel;
}

}  // namespace scenes
