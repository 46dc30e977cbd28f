/*
 * Builds the garage and driver pages of the menu and joins them to the scripts that browse, sell
 * and select their items. Each builder makes a panel, adds its selection script, and fills that
 * script with stat bars, catalogue entries paired with the models of MenuWorld, confetti and
 * buttons. The template helpers serve the car, driver and dog scripts alike, which works because
 * those share field names such as panelLock and txtBusprice. Buttons that change page go to
 * MainMenu, the others to the page's own script or to the camera reset. The panel is switched off
 * as the last step of building.
 */
#include "scenes/menu/ShowroomPanels.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/gameplay/CameraInputBlocker.h"
#include "game/gameplay/FreeLookCameraReset.h"
#include "game/menus/CarSelection.h"
#include "game/menus/DogSelection.h"
#include "game/menus/MainMenu.h"
#include "game/menus/PlayerSelection.h"
#include "game/menus/Showroom.h"
#include "packages/camrig/OrbitCamera.h"
#include "scenes/content/CarCatalog.h"
#include "scenes/content/CharacterCatalog.h"
#include "scenes/content/DogCatalog.h"
#include "scenes/kit/Button.h"
#include "scenes/kit/Panel.h"
#include "scenes/kit/Press.h"
#include "scenes/kit/Row.h"
#include "scenes/kit/Values.h"
#include "scenes/menu/MenuPanels.h"
#include "scenes/menu/MenuWorld.h"

namespace scenes {

namespace {

using engine::Anchor;
using engine::UiPlace;
using engine::Vec2;
using kit::Tone;

constexpr float StatsTop = 160;   // below the title band
// The fourth bar starts at 130 + 3 * 84 = 382 and is 64 high, so it ends at 446, within the 480
// here and also within the dog card's 460. A fifth bar would fit neither.
constexpr Vec2 StatsCard{700, 480};
// A bar's height of 64 plus a gap of 20.
constexpr float BarRow = 84;

// Adds one captioned bar with its number to the right and returns both as a Spec. The result is
// filled by position, so Spec has to begin with the bar image followed by the number label.
template <class Spec>
Spec statRow(engine::GameObject& card, const std::string& name, const std::string& caption,
             float y, float width) {
    // The bar gives up 150 of the card's width and shifts left by 50 to make room for the number.
    // On a 700-wide card it covers -325 to 225 and the number 235 to 335, inside the edge at 350.
    const UiPlace place = UiPlace::at(Anchor::Top, {width - 150, 64}, {-50, y});
    engine::Image& fill = kit::statBar(card, {.name = name,
                                              .caption = caption,
                                              .fillName = "fillBar",
                                              .place = place});
    engine::TextLabel& count =
        engine::makeLabel(card, name + "Count", UiPlace::at(Anchor::Top, {100, 64}, {width / 2 - 65, y}),
                          "0", kit::BodySize, palette::Gold);
    count.setBold(true);
    return {&fill, &count};
}

// A dark card with the item's name on top and four stat bars.
template <class Spec>
std::vector<Spec> statsCard(engine::UiParent parent, game::Showroom& showroom,
                            const std::array<const char*, 4>& captions, const UiPlace& place) {
    // The two results leave by different routes: the name label is stored in the showroom here,
    // while the bars are returned, because the field that keeps them is named differently in each
    // script.
    kit::PanelSpec spec;
    spec.name = "Stats";
    spec.place = place;
    engine::Image& card = kit::panel(parent, spec);
    engine::TextLabel& name = engine::makeLabel(card, "txtName", UiPlace::topBand(110), "",
                                                kit::HeadingSize, palette::Paper);
    name.setBold(true);
    showroom.txtName = &name;
    std::vector<Spec> specs;
    // Specs come out in caption order, so the captions passed in decide which stat each bar stands
    // for.
    for (std::size_t k = 0; k < captions.size(); ++k)
        specs.push_back(statRow<Spec>(card.gameObject(), "Spec" + std::to_string(k), captions[k],
                                      -130 - BarRow * static_cast<float>(k),
                                      place.sizeDelta.x));
    return specs;
}

// The price over the buy, ad-unlock and try buttons (shown for a locked item), and the select
// button (for one the player owns).
template <class Script>
void lockPanels(engine::GameObject& panel, Script& script, void (Script::*buy)(),
                void (Script::*unlockAd)(), void (Script::*tryIt)(), const char* tryLabel,
                void (Script::*select)()) {
    // Fills four fields of the script: the two groups, the price and the label of the ad button.
    // The groups use the same stretch of the panel's bottom edge, so they are meant to be shown
    // one at a time.
    engine::GameObject& lock = engine::makeGroup(panel, "panelLock");
    // The buttons reach from 40 to 150 above the bottom, so a price at 170 sits 20 over them.
    engine::TextLabel& price = engine::makeLabel(
        lock, "txtBusprice", UiPlace::at(Anchor::Bottom, {420, 70}, {-200, 170}), "0",
        kit::HeadingSize, palette::Gold);
    price.setBold(true);
    // Position matters here as well as on screen: the ad button's label is picked out below by its
    // index, 1.
    const kit::Press<Script> presses[] = {
        {.name = "Btn_BuyBus", .label = "BUY", .tone = Tone::Accent, .operation = buy},
        {.name = "Btn_Unlock_Ad", .label = "Unlock 0 \\3", .tone = Tone::Swap, .operation = unlockAd},
        {.name = "Btn_TestDrive", .label = tryLabel, .tone = Tone::Calm, .operation = tryIt},
    };
    const std::vector<engine::Button*> buttons = kit::row(
        lock, {.anchor = Anchor::Bottom, .offset = {-200, 40}, .slot = {280, 110}, .maxWidth = 1000},
        script, presses);
    script.panelLock = &lock;
    script.txtBusprice = &price;
    // Keeps the label of the second button so the script can rewrite its text. Putting another
    // entry ahead of it in the list would hand over the wrong label.
    script.txtAdUnlockCount = engine::buttonLabel(*buttons[1]);

    engine::GameObject& unlock = engine::makeGroup(panel, "panelUnlock");
    engine::Button& pick = kit::button(unlock, {"Btn_Select", "SELECT", Tone::Go},
                                       UiPlace::at(Anchor::Bottom, {320, 110}, {-200, 40}));
    kit::bindPress(pick, script, select);
    script.panelUnlock = &unlock;
}

// Only creates the two buttons and passes them back through the references; the caller binds them,
// since each page browses with its own script.
void arrows(engine::GameObject& panel, engine::Button*& prev, engine::Button*& next,
            const UiPlace& left, const UiPlace& right) {
    prev = &kit::button(panel, {"Btn_Prev", "<", Tone::Calm, kit::HeadingSize}, left);
    next = &kit::button(panel, {"Btn_Next", ">", Tone::Calm, kit::HeadingSize}, right);
}

// The back action is a MainMenu method and not one of the page's script, because leaving a page is
// the menu's business.
void header(engine::GameObject& panel, game::MainMenu& menu, void (game::MainMenu::*back)(),
            const char* title) {
    engine::Button& b = kit::button(panel, {"Btn_Back", "BACK", Tone::Stop, kit::ButtonTextSize, kit::Role::Back},
                                    UiPlace::at(Anchor::TopLeft, {240, 100}, {30, -30}));
    kit::bindPress(b, menu, back);
    engine::makeLabel(panel, "Title", UiPlace::at(Anchor::Top, {600, 110}, {0, -25}),
                      std::string("<b>") + title + "</b>", kit::TitleSize, palette::Paper);
}

// Builds a small showroom of its own inside the driver page, with a separate DogSelection script.
// It copies the confetti list of people, so that list must be filled before this is called.
void dogRow(engine::GameObject& panel, const MenuWorld& world, game::PlayerSelection& people) {
    // Under the balances, which it would otherwise cover.
    const UiPlace place = UiPlace::at(Anchor::TopRight, {560, 600}, {-30, -(BalancesBottom + 20)});
    engine::GameObject& row = engine::makeGroup(panel, "DogRow", place);
    game::DogSelection& dogs = row.addComponent<game::DogSelection>();
    // The row is 600 high: the card takes the top 460 and the buttons the bottom 110, leaving 30
    // between them.
    dogs.dogSpecs = statsCard<game::PlayerSpec>(row, dogs, {"Pace", "Power", "Jump", "Speed"},
                                                UiPlace::at(Anchor::Top, {560, 460}));
    // Entry i of the catalogue is paired with model i of the world, so world.dogs needs at least
    // as many entries as the catalogue and the same order.
    for (std::size_t i = 0; i < DogCatalog::count(); ++i) {
        const DogInfo& d = DogCatalog::all()[i];
        // The prefix becomes part of the stored name, so anything reading name from dogData gets
        // "Dog: " along with it.
        dogs.dogData.push_back({.defaultUnlock = d.defaultUnlock,
                                .name = "Dog: " + std::string(d.name),
                                .PlayerPrice = d.price,
                                .Player = world.dogs[i],
                                .topSpeed = d.topSpeed,
                                .power = d.power,
                                .jump = d.jump,
                                .speed = d.speed});
    }
    // Dogs use the same confetti as the drivers. This is a copy of the list as it stands now;
    // systems added to people afterwards do not reach the dogs.
    dogs.particals = people.particals;

    const kit::Press<game::DogSelection> browse[] = {
        {.name = "Btn_PrevDog", .label = "<", .operation = &game::DogSelection::Btn_PrevDog},
        {.name = "Btn_NextDog", .label = ">", .operation = &game::DogSelection::Btn_NextDog},
    };
    // Two buttons of 100 with a gap of 20, centred on -170, run from -280, the row's left edge, to
    // -60. That leaves the right side for the price and the buttons below.
    kit::row(row, {.anchor = Anchor::Bottom, .offset = {-170, 0}, .slot = {100, 110}, .gap = 20},
             dogs, browse);
    // The price covers -25 to 125 and BUY 130 to 280. TAKE, in the other group, covers -20 to 280,
    // so the same space serves either a locked dog or an owned one.
    engine::GameObject& lock = engine::makeGroup(row, "panelLock");
    engine::TextLabel& price = engine::makeLabel(
        lock, "txtBusprice", UiPlace::at(Anchor::Bottom, {150, 110}, {50, 0}), "0",
        kit::BodySize, palette::Gold);
    price.setBold(true);
    engine::Button& buy = kit::button(lock, {"Btn_BuyDog", "BUY", Tone::Accent},
                                      UiPlace::at(Anchor::BottomRight, {150, 110}));
    kit::bindPress(buy, dogs, &game::DogSelection::Btn_BuyDog);
    dogs.panelLock = &lock;
    dogs.txtBusprice = &price;
    engine::GameObject& unlock = engine::makeGroup(row, "panelUnlock");
    engine::Button& pick = kit::button(unlock, {"Btn_SelectDog", "TAKE", Tone::Go},
                                       UiPlace::at(Anchor::BottomRight, {300, 110}));
    kit::bindPress(pick, dogs, &game::DogSelection::Btn_SelectDog);
    dogs.panelUnlock = &unlock;
}

// Turns the garage camera back to the car's front.
void frontView(engine::GameObject& panel, const MenuWorld& world) {
    // The top offset comes to -160 - 480 - 30 = -670, which is 30 under the stats card, and it
    // follows if either constant changes. The button is half the card's width, 350.
    engine::Button& b = kit::button(
        panel, {"Btn_FrontView", "FRONT VIEW", Tone::Calm},
        UiPlace::at(Anchor::TopLeft, {StatsCard.x / 2, 100}, {30, -StatsTop - StatsCard.y - 30}));
    auto& reset = b.gameObject().addComponent<game::FreeLookCameraReset>();
    // Needs a camera in the world, since it is dereferenced on the next step. The input provider
    // is looked up on the camera's own object, so the two have to sit together there.
    reset.freeLookCamera = world.grageCamera;
    reset.inputProvider =
        world.grageCamera->gameObject().getComponent<camrig::OrbitInputProvider>();
    kit::bindPress(b, reset, &game::FreeLookCameraReset::SetCamtoFront);
}

// A finger on the panel or on any of its buttons does not also turn the garage camera.
void blockCameraDrag(engine::GameObject& panel) {
    // Works on the buttons that exist at the time of the call, so it has to run once the panel is
    // complete. A button added later would need its own blocker.
    std::vector<engine::Button*> buttons;
    panel.getComponentsInChildren(buttons, true);
    panel.addComponent<game::CameraInputBlocker>();
    for (engine::Button* b : buttons) b->gameObject().addComponent<game::CameraInputBlocker>();
}

}  // namespace

game::CarSelection& buildCarPanel(engine::UiParent parent, const MenuWorld& world,
                                  game::MainMenu& menu) {
    engine::GameObject& panel = engine::makeGroup(parent, "panel_Garage");
    game::CarSelection& cars = panel.addComponent<game::CarSelection>();
    header(panel, menu, &game::MainMenu::Btn_Close_CarSel, "GARAGE");
    // The captions follow the order of the stat fields in carData below: top speed, power, brake,
    // drift. Change one and the other has to change with it.
    cars.carSpecs = statsCard<game::CarSpec>(
        panel, cars, {"Top speed", "Power", "Brake", "Drift"},
        UiPlace::at(Anchor::TopLeft, StatsCard, {30, -StatsTop}));
    const auto catalog = CarCatalog::all();
    // Cars are matched to their models by index alone, so world.cars must be in catalogue order
    // and no shorter than the catalogue.
    for (std::size_t i = 0; i < catalog.size(); ++i) {
        const CarInfo& c = catalog[i];
        cars.carData.push_back({.defaultUnlock = c.defaultUnlock,
                                .name = std::string(c.name),
                                .PlayerPrice = c.price,
                                .Player = world.cars[i],
                                .topSpeed = c.topSpeed,
                                .power = c.power,
                                .brake = c.brake,
                                .drift = c.drift});
    }
    cars.carPar = world.carPar;
    for (engine::ParticleSystem* p : world.carConfetti) cars.particals.emplace_back(p);

    engine::Button* prev = nullptr;
    engine::Button* next = nullptr;
    // One at each edge, under FRONT VIEW and over the buy row: the middle is the car's, and
    // its turns change how wide it stands.
    constexpr Vec2 Arrow{120, 120};
    // The bottom buttons stand 40 up and are 110 high; with a gap of 20 the arrows begin at 170.
    constexpr float ArrowsUp = 40 + 110 + 20;
    arrows(panel, prev, next, UiPlace::at(Anchor::BottomLeft, Arrow, {30, ArrowsUp}),
           UiPlace::at(Anchor::BottomRight, Arrow, {-30, ArrowsUp}));
    kit::bindPress(*prev, cars, &game::CarSelection::Btn_Prev);
    kit::bindPress(*next, cars, &game::CarSelection::Btn_Next);
    // The script type is worked out from cars and from the method pointers, so all of them must
    // belong to the same class.
    lockPanels(panel, cars, &game::CarSelection::Btn_BuyBus, &game::CarSelection::Btn_Unlock_Ad,
               &game::CarSelection::Btn_TestDrive, "TEST DRIVE", &game::CarSelection::SelectCar);
    engine::Button& on = kit::button(panel, {"Btn_Open_PlayerSel", "DRIVER", Tone::Go, kit::ButtonTextSize, kit::Role::Main},
                                     UiPlace::at(Anchor::BottomRight, {320, 110}, {-30, 40}));
    kit::bindPress(on, menu, &game::MainMenu::Btn_Open_PlayerSel);
    // This comes before blockCameraDrag so that FRONT VIEW is among the buttons that get a
    // blocker.
    frontView(panel, world);
    blockCameraDrag(panel);
    panel.setActive(false);
    return cars;
}

game::PlayerSelection& buildCharacterPanel(engine::UiParent parent, const MenuWorld& world,
                                           game::MainMenu& menu) {
    engine::GameObject& panel = engine::makeGroup(parent, "panel_playerSelection");
    game::PlayerSelection& people = panel.addComponent<game::PlayerSelection>();
    header(panel, menu, &game::MainMenu::Btn_Close_PlayerSel, "DRIVER");
    people.playerSpecs = statsCard<game::PlayerSpec>(
        panel, people, {"Top speed", "Power", "Jump", "Speed"},
        UiPlace::at(Anchor::TopLeft, StatsCard, {30, -StatsTop}));
    const auto catalog = CharacterCatalog::all();
    // The same pairing by index as for the cars: character i uses world.characters[i], so both
    // lists need one order.
    for (std::size_t i = 0; i < catalog.size(); ++i) {
        const CharacterInfo& c = catalog[i];
        people.playerData.push_back({.defaultUnlock = c.defaultUnlock,
                                     .name = std::string(c.name),
                                     .PlayerPrice = c.price,
                                     .Player = world.characters[i],
                                     .topSpeed = c.topSpeed,
                                     .power = c.power,
                                     .jump = c.jump,
                                     .speed = c.speed});
    }
    // Has to come before the dogRow call further down, which copies this list; run the other way
    // round, the dogs would get an empty one.
    for (engine::ParticleSystem* p : world.characterConfetti) people.particals.emplace_back(p);

    engine::Button* prev = nullptr;
    engine::Button* next = nullptr;
    // Either side of the character, between the stats card and the dog row.
    arrows(panel, prev, next, UiPlace::at(Anchor::Left, {120, 150}, {30 + StatsCard.x + 30, 0}),
           UiPlace::at(Anchor::Right, {120, 150}, {-(30 + 560 + 30), 0}));
    kit::bindPress(*prev, people, &game::PlayerSelection::Btn_Prev);
    kit::bindPress(*next, people, &game::PlayerSelection::Btn_Next);
    lockPanels(panel, people, &game::PlayerSelection::Btn_BuyBus,
               &game::PlayerSelection::Btn_Unlock_Ad, &game::PlayerSelection::Btn_TestDrive, "TRY",
               &game::PlayerSelection::Btn_SelectPlayer);
    engine::Button& on = kit::button(panel, {"Btn_Open_ModePanel", "PLAY", Tone::Go, kit::ButtonTextSize, kit::Role::Main},
                                     UiPlace::at(Anchor::BottomRight, {320, 110}, {-30, 40}));
    kit::bindPress(on, menu, &game::MainMenu::Btn_Open_ModePanel);
    dogRow(panel, world, people);
    panel.setActive(false);
    return people;
}

}  // namespace scenes
