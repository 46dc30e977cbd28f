/*
 * Builds the main menu's interface and hands its panels to the MainMenu object, whose methods the
 * buttons call. Most buttons are declared as constexpr tables of name, label, tone and member
 * function, which the row and card helpers turn into bound buttons. Panels and pop-ups share the
 * caller's canvas, while the coin bar and the two loading screens get canvases of their own.
 * buildMenuPanels fixes the order, because the daily bonus is given the main panel, the daily card
 * and the coin bar and so needs them to exist.
 */
#include "scenes/menu/MenuPanels.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"
#include "game/core/FakeLoading.h"
#include "game/core/Loading.h"
#include "game/core/SceneNames.h"
#include "game/menus/MainMenu.h"
#include "game/menus/SettingPanel.h"
#include "scenes/LevelPanel.h"
#include "scenes/LoadingPanel.h"
#include "scenes/garage/BucksPill.h"
#include "scenes/kit/Button.h"
#include "scenes/kit/Panel.h"
#include "scenes/kit/Press.h"
#include "scenes/kit/Row.h"
#include "scenes/kit/Screen.h"
#include "scenes/menu/SettingsPanel.h"
#include "scenes/rewards/DailyBonusPanel.h"
#include "scenes/rewards/DailyRewardPanel.h"

namespace scenes {

namespace {

using engine::Anchor;
using engine::UiPlace;
using kit::Press;
using kit::Tone;
using MM = game::MainMenu;

// The overlay between panels fills in 0.4 s: long enough to read as a move, short enough not
// to keep a player waiting.
constexpr float OverlaySpeed = 2.5f;
constexpr int LoadingSeconds = 3;
// Under the panels' canvas, so a pop-up's dimmer covers the coin bar too.
constexpr int CoinBarOrder = 0;
// What the mode panel stores; nothing reads it yet beyond the menu.
constexpr int FreeRoamMode = 0;
constexpr int MissionMode = 1;

// Designated initialisers must follow the order of the fields in Press, and a field left out takes
// its default there. PLAY is the one entry of this column with the Main role.
constexpr Press<MM> WaysOn[] = {
    {.name = "Btn_Open_CarSelection",
     .label = "PLAY",
     .tone = Tone::Go,
     .operation = &MM::Btn_Open_CarSelection,
     .role = kit::Role::Main},
    {.name = "Btn_Open_Garage", .label = "GARAGE", .tone = Tone::Swap, .operation = &MM::Btn_Open_Garage},
    {.name = "Btn_Open_DailyReward",
     .label = "DAILY REWARD",
     .tone = Tone::Accent,
     .operation = &MM::Btn_Open_DailyReward},
    {.name = "Btn_Open_SpinWheel",
     .label = "SPIN WHEEL",
     .tone = Tone::Accent,
     .operation = &MM::Btn_Open_SpinWheel},
    {.name = "Btn_Open_FortuneWheel",
     .label = "FORTUNE WHEEL",
     .tone = Tone::Accent,
     .operation = &MM::Btn_Open_FortuneWheel},
};
constexpr Press<MM> SmallWays[] = {
    {.name = "Btn_Open_Setting", .label = "SETTINGS", .operation = &MM::Btn_Open_Setting},
    {.name = "OpenAdPopup", .label = "FREE COINS", .tone = Tone::Accent, .operation = &MM::OpenAdPopup},
    {.name = "Btn_RateUs", .label = "RATE US", .operation = &MM::Btn_RateUs},
    {.name = "Btn_MoreGames", .label = "MORE GAMES", .operation = &MM::Btn_MoreGames},
    {.name = "Btn_Open_Exitpanel",
     .label = "EXIT",
     .tone = Tone::Stop,
     .operation = &MM::Btn_Open_Exitpanel,
     .role = kit::Role::Back},
};
// The Back role sits on STAY, the answer that changes nothing, and not on QUIT.
constexpr Press<MM> ExitButtons[] = {
    {.name = "Btn_Close_ExitPanel",
     .label = "STAY",
     .tone = Tone::Go,
     .operation = &MM::Btn_Close_ExitPanel,
     .role = kit::Role::Back},
    {.name = "Btn_ExitGame", .label = "QUIT", .tone = Tone::Stop, .operation = &MM::Btn_ExitGame},
};
constexpr Press<MM> DailyRewardButtons[] = {
    {.name = "Btn_Close_DailyReward",
     .label = "CLOSE",
     .tone = Tone::Go,
     .operation = &MM::Btn_Close_DailyReward,
     .role = kit::Role::Back},
};
constexpr Press<MM> NoCoinsButtons[] = {
    {.name = "Btn_Close_NotEnoughCoisn",
     .label = "OK",
     .tone = Tone::Go,
     .operation = &MM::Btn_Close_NotEnoughCoisn},
};
constexpr Press<MM> OfferButtons[] = {
    {.name = "CloseAdPopup",
     .label = "NO THANKS",
     .tone = Tone::Stop,
     .operation = &MM::CloseAdPopup,
     .role = kit::Role::Back},
    {.name = "ShowAd", .label = "WATCH", .tone = Tone::Go, .operation = &MM::ShowAd, .role = kit::Role::Main},
};
constexpr Press<MM> RewardButtons[] = {
    {.name = "RewardGiven", .label = "GREAT", .tone = Tone::Go, .operation = &MM::RewardGiven},
};
// Besides building the panel it sets panel_Mainmenu, which buildMenuPanels reads again when it
// makes the daily bonus.
void mainPanel(engine::UiParent canvas, MM& menu) {
    engine::GameObject& panel = engine::makeGroup(canvas, "panel_Mainmenu");
    engine::TextLabel& logo = engine::makeLabel(
        panel, "Logo", UiPlace::at(Anchor::TopLeft, {900, 150}, {40, -30}), "<b>CITYROAM</b>",
        110, palette::Gold);
    logo.setAlignment(engine::TextAlign::MiddleLeft);
    engine::TextLabel& line = engine::makeLabel(
        panel, "Tagline", UiPlace::at(Anchor::TopLeft, {1100, 60}, {44, -170}),
        "Drive the city, land the stunts, own the garage.", kit::BodySize, palette::Paper);
    line.setAlignment(engine::TextAlign::MiddleLeft);
    // Five slots of 110 take 550 units before any spacing, so another entry in WaysOn makes the
    // column longer.
    kit::row(panel,
             {.anchor = Anchor::Left, .offset = {40, -60}, .slot = {480, 110}, .vertical = true},
             menu, WaysOn);
    // Five slots of 250 already take 1250 of the 1300 units allowed; a sixth entry would pass the
    // limit.
    kit::row(panel,
             {.anchor = Anchor::BottomRight, .offset = {-30, 40}, .slot = {250, 100}, .maxWidth = 1300},
             menu, SmallWays);
    menu.panel_Mainmenu = &panel;
}

// The balance beside every panel (pop-ups dim it with the rest), with the rewarded coins and, in
// a developer's build, a free thousand for trying the showrooms.
engine::GameObject& coinBar(engine::Engine& e, MM& menu) {
    engine::Canvas& canvas = kit::canvas(e, "CoinCanvas", CoinBarOrder);
    engine::Image& pill = engine::makePanel(
        canvas, "CoinBar", UiPlace::at(Anchor::TopRight, {420, 96}, {-30, -30}), palette::Shade);
    engine::makeImage(pill, "CoinIcon", UiPlace::at(Anchor::Left, {64, 64}, {20, 0}), {},
                      palette::Gold);
    // The insets keep the number clear of its neighbours: the icon ends 20 + 64 = 84 units in,
    // before the 100 on the left, and the plus button takes 80 + 10 = 90 from the right, within
    // the 110.
    engine::TextLabel& coins = engine::makeLabel(
        pill, "txtCoins", UiPlace::stretch(100, 110, 0, 0), "0", kit::HeadingSize, palette::Gold);
    coins.setAlignment(engine::TextAlign::MiddleRight);
    coins.setBold(true);
    // Appended, not assigned, so that balance labels already put in the list by other panels stay
    // in it.
    menu.allCoins.emplace_back(&coins);
    // The garage's own balance beneath the coins.
    bucksPill(canvas, UiPlace::at(Anchor::TopRight, {420, 96}, {-30, -(BalancesBottom - 96)}));
    engine::Button& earn = kit::button(pill, {"Btn_EarnCoins", "+", Tone::Go, kit::HeadingSize},
                                       UiPlace::at(Anchor::Right, {80, 80}, {-10, 0}));
    kit::bindPress(earn, menu, &MM::Btn_EarnCoins);
    if (e.device().isDebugBuild()) {
        // Stands left of the pill, which reaches 30 + 420 = 450 units from the right edge, so -460
        // leaves 10 between them. The -38 centres its 80 units on the pill's 96: 30 + (96 - 80) /
        // 2.
        engine::Button& add = kit::button(canvas, {"Btn_Add_Coins", "+1000", Tone::Accent},
                                          UiPlace::at(Anchor::TopRight, {160, 80}, {-460, -38}));
        kit::bindPress(add, menu, &MM::Btn_Add_Coins);
    }
    // Only the coin pill is returned. The bucks pill and the debug button are children of the
    // canvas, so switching the pill off does not take them along.
    return pill.gameObject();
}

// Returns the daily reward card, which opens the daily bonus.
engine::GameObject& popups(engine::UiParent canvas, MM& menu) {
    const kit::Card exit = kit::card(
        canvas, {.name = "panel_exit", .title = "LEAVE THE CITY?", .text = "Your progress is saved."});
    kit::cardButtons(exit, menu, ExitButtons);
    // The menu gets the cover and not the card on it, so that opening and closing the pop-up takes
    // the dimmer along. The other pop-ups here follow the same rule.
    menu.panel_exit = exit.cover;

    const kit::Card daily = kit::card(
        canvas, {.name = "panel_DailyReward", .title = "DAILY REWARD", .text = "", .size = {1700, 900}});
    kit::cardButtons(daily, menu, DailyRewardButtons);
    // The card's text is left empty because this call fills the card with the rewards.
    buildDailyRewardPanel(daily, menu);
    menu.panel_DailyReward = daily.cover;

    const kit::Card noCoins = kit::card(
        canvas, {.name = "panel_NoCoins",
                 .title = "NOT ENOUGH COINS",
                 .text = "Land stunts, win missions and collect the daily prizes, then come back."});
    kit::cardButtons(noCoins, menu, NoCoinsButtons);
    menu.panel_NoCoins = noCoins.cover;

    // The offer and its thanks are two cards under one group. The group is switched off as a whole
    // below, and the menu holds all three objects: it needs the group to show either card and the
    // covers to choose between them.
    engine::GameObject& offer = engine::makeGroup(canvas, "AdPanel");
    const kit::Card ask = kit::card(
        offer, {.name = "AdPopup", .title = "FREE COINS", .text = "Watch a short video for 1500 coins."});
    kit::cardButtons(ask, menu, OfferButtons);
    const kit::Card given = kit::card(
        offer, {.name = "RewardGivenPopup", .title = "+1500 COINS", .text = "Spend them in the garage."});
    kit::cardButtons(given, menu, RewardButtons);
    offer.setActive(false);
    menu.AdPanel = &offer;
    menu.AdPopup = ask.cover;
    menu.RewardGivenPopup = given.cover;

    // Free roam, or a level of the grid (it stores the level, then the menu sets the mode).
    const kit::Card mode = kit::card(canvas, {.name = "panel_ModSel",
                                              .title = "CHOOSE A MODE",
                                              .text = "Free roam the city, or pick a mission level.",
                                              .size = {1400, 920}});
    // One line under the title, leaving the middle of the card to the grid.
    if (auto* textPlace = mode.text->gameObject().getComponent<engine::RectLayout>())
        textPlace->setPlace(UiPlace::at(Anchor::Top, {1240, 70}, {0, -150}));
    // The text line above ends 150 + 70 = 220 units down, so the inset of 230 clears it by 10. The
    // 180 at the bottom is kept for the two buttons, which leaves the grid 510 of the card's 920
    // units.
    engine::GameObject& grid =
        engine::makeGroup(*mode.card, "Levels", UiPlace::stretch(0, 0, 230, 180));
    // The callback holds a handle instead of a reference, so a press that comes after the menu is
    // gone does nothing.
    buildLevelPanel(grid, [self = engine::Handle<MM>(&menu)](game::LevelBtn&) {
        if (self) self->Btn_ModeSet(MissionMode);
    });
    // The order of the labels decides the places: slots[0] goes to BACK and slots[1] to FREE ROAM,
    // so a change here must be made below as well.
    const std::string_view labels[] = {"BACK", "FREE ROAM"};
    const std::vector<UiPlace> slots =
        kit::rowLayout({.slot = {320, kit::ButtonHeight}, .maxWidth = 940}, labels);
    engine::Button& back =
        kit::button(*mode.card, {"Btn_Close_ModeSel", "BACK", Tone::Stop, kit::ButtonTextSize, kit::Role::Back}, slots[0]);
    kit::bindPress(back, menu, &MM::Btn_Close_ModeSel);
    engine::Button& roam =
        kit::button(*mode.card, {"Btn_ModeSet", "FREE ROAM", Tone::Go, kit::ButtonTextSize, kit::Role::Main}, slots[1]);
    // The mode is bound along with the method, so one Btn_ModeSet serves both ways on: 0 from this
    // button, 1 from a level of the grid.
    kit::bindPress(roam, menu, &MM::Btn_ModeSet, FreeRoamMode);
    menu.panel_ModSel = mode.cover;

    SettingsPanelParts settings = buildSettingsPanel(canvas, "panel_Setting");
    // The settings panel is built without knowing the menu; it hands back its close button so that
    // the owner can bind it here.
    kit::bindPress(*settings.close, menu, &MM::Btn_Close_Setting);
    menu.panel_Setting = settings.panel;
    return *daily.card;
}

// Order 40 puts both screens above the coin bar at 0 and the panels' canvas at 5, so a transition
// covers them all.
void overlayAndLoading(engine::Engine& e, MM& menu) {
    engine::Canvas& top = kit::canvas(e, "OverlayCanvas", 40);
    engine::Image& cover = engine::makePanel(top, "panel_fakeloading", UiPlace::fill(), LoadingBackdrop);
    game::FakeLoading& overlay = cover.gameObject().addComponent<game::FakeLoading>();
    overlay.loadingSpeed = OverlaySpeed;
    const ProgressBar bar = makeProgressBar(cover.gameObject(), "loadingText", "loadingBar", palette::Gold);
    overlay.loadingText = bar.label;
    overlay.loadingBar = bar.fill;
    // Hidden until the menu runs a transition. The menu is given the FakeLoading component here,
    // where for most panels it gets the object.
    cover.gameObject().setActive(false);
    menu.panel_fakeloading = &overlay;

    LoadingPanelSettings settings;
    settings.sceneIndex = game::Scenes::GamePlay.index;
    settings.delay = LoadingSeconds;
    // It must start inactive, or the loading screen would be up as soon as the menu is built.
    settings.startActive = false;
    menu.panel_Loading = &makeLoadingPanel(top.gameObject(), settings, "panel_Loading");
}

}  // namespace

void buildMenuPanels(engine::Engine& e, engine::UiParent canvas, game::MainMenu& menu) {
    mainPanel(canvas, menu);
    // Built after the main panel on the same canvas, so that the pop-ups lie over it.
    engine::GameObject& dailyCard = popups(canvas, menu);
    engine::GameObject& coins = coinBar(e, menu);
    // The main panel is read back from the menu, so mainPanel must have run by now; the other two
    // come straight from the calls above.
    buildDailyBonusPanel(canvas, dailyCard, {menu.panel_Mainmenu.get(), &coins, &dailyCard});
    overlayAndLoading(e, menu);
}

}  // namespace scenes
