/*
 * Builds the daily reward calendar inside a card the caller has already made. One DailyReward
 * component goes on the card's cover, and the day cells, the countdown and the claim pop-up are
 * then built and either stored in its fields or pointed back at it. The menu is reached through
 * callbacks that hold a handle to it. Nothing here decides which day is open: the cells are built
 * with their state layers in place, and their day, amount and time texts start empty.
 */
#include "scenes/rewards/DailyRewardPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "game/menus/MainMenu.h"
#include "game/rewards/Btn_DailyReward.h"
#include "game/rewards/DailyReward.h"
#include "game/rewards/DailyRewardTimeCount.h"
#include "scenes/content/Palette.h"
#include "scenes/content/RewardCatalog.h"
#include "scenes/kit/Button.h"
#include "scenes/kit/Panel.h"
#include "scenes/kit/Press.h"
#include "scenes/kit/Row.h"
#include "scenes/kit/Style.h"

namespace scenes {

namespace {

using engine::Anchor;
using engine::Handle;
using engine::UiPlace;
using kit::Press;
using kit::Tone;
using DR = game::DailyReward;

constexpr engine::Vec2 CellSize{205, 330};
constexpr engine::Color Locked{0.86f, 0.87f, 0.90f};
constexpr engine::Color Dim{0, 0, 0, 0.45f};

// Each row pairs a label with a DailyReward member function, so the table needs no panel until
// cardButtons is given one.
constexpr Press<DR> ClaimButtons[] = {
    {.name = "Btn_5X_Reward",
     .label = "5X REWARD",
     .tone = Tone::Accent,
     .operation = &DR::Btn_5X_Reward},
    {.name = "Btn_CloseRewardPanel",
     .label = "CLOSE",
     .tone = Tone::Calm,
     .operation = &DR::Btn_CloseRewardPanel,
     .role = kit::Role::Back},
};

// Builds one day's cell and links it both ways: the cell's fields point at its own children, and
// panel_DailyReward points back at the shared panel. The order of creation matters, because later
// children draw over earlier ones.
game::Btn_DailyReward& entry(engine::UiParent parent, int day, const UiPlace& place, DR& panel) {
    using namespace palette;
    engine::Button& b = engine::makeButton(parent, "Day" + std::to_string(day), place, {});
    // Only the day that can be claimed takes a press, so Enter claims it.
    b.setRole(engine::ButtonRole::Main);
    engine::GameObject& o = b.gameObject();
    game::Btn_DailyReward& e = o.addComponent<game::Btn_DailyReward>();
    e.btn = &b;
    e.simpleImage = &engine::makePanel(o, "simpleImage", UiPlace::fill(), Locked).gameObject();
    e.highlightImage = &engine::makePanel(o, "highlightImage", UiPlace::fill(), Go).gameObject();
    e.txtDayCount =
        &engine::makeLabel(o, "txtDayCount", UiPlace::at(Anchor::Top, {190, 60}, {0, -14}), "",
                           kit::CaptionSize + 4, Ink);
    e.txtDayCount->setBold(true);
    // The sprite is left empty; the day's sprite goes into the panel's dailyrewardBtns list
    // instead.
    e.cashImage = &engine::makeImage(o, "cashImage", UiPlace::at(Anchor::Center, {96, 96}, {0, 30}),
                                     {}, Gold);
    e.txtRewardCount =
        &engine::makeLabel(o, "txtRewardCount", UiPlace::at(Anchor::Bottom, {190, 50}, {0, 80}), "",
                           kit::CaptionSize, Ink);
    e.txtTimeCount =
        &engine::makeLabel(o, "txtTimeCount", UiPlace::at(Anchor::Bottom, {200, 50}, {0, 24}), "",
                           kit::CaptionSize - 6, Ink);
    // Made after the backgrounds, the coin and the other texts but before the CLAIMED label, so
    // the 45% black dims those and leaves the label bright.
    e.blackLayer = &engine::makePanel(o, "blackLayer", UiPlace::fill(), Dim).gameObject();
    engine::TextLabel& claimed =
        engine::makeLabel(o, "claimedObj", UiPlace::at(Anchor::Center, {190, 60}, {0, 30}),
                          "CLAIMED", kit::CaptionSize, Paper);
    claimed.setBold(true);
    e.claimedObj = &claimed.gameObject();
    e.panel_DailyReward = &panel;
    // The press goes to the cell's own component and not straight to the panel, so each press
    // already knows which day it belongs to.
    kit::bindPress(b, e, &game::Btn_DailyReward::Btn_Claimed);
    return e;
}

}  // namespace

// Both card.cover and card.card are dereferenced without a check, so the card must be fully built
// before this call.
void buildDailyRewardPanel(const kit::Card& card, game::MainMenu& menu) {
    using namespace palette;
    DR& panel = card.cover->addComponent<DR>();
    // Each callback copies this handle and tests it when called, so a call made after the menu has
    // gone does nothing.
    const Handle<game::MainMenu> mm(&menu);
    panel.Update_Coins = [mm] {
        if (mm) mm->Update_Coins();
    };
    panel.Btn_soundClick = [mm] {
        if (mm) mm->Btn_soundClick();
    };
    panel.Btn_Open_DailyReward = [mm] {
        if (mm) mm->Btn_Open_DailyReward();
    };

    engine::GameObject& calendar =
        engine::makeGroup(*card.card, "panelDailyReward", UiPlace::stretch(40, 40, 150, 200));
    panel.panelDailyReward = &calendar;
    const auto days = RewardCatalog::calendar();
    // There are as many columns as days, which keeps the calendar in one row. Seven days, for
    // example, would take 7 * 205 + 6 * 16 = 1531 units, so a longer calendar needs narrower
    // cells.
    const std::vector<UiPlace> cells = kit::gridLayout({.anchor = Anchor::Top,
                                                        .offset = {0, -10},
                                                        .cell = CellSize,
                                                        .columns = static_cast<int>(days.size()),
                                                        .gap = 16},
                                                       static_cast<int>(days.size()));
    for (std::size_t i = 0; i < days.size(); ++i) {
        // Day numbers start at 1 and list positions at 0: i = 0 makes "Day1" from cells[0] and
        // days[0]. Pushing in the same order keeps dailyrewardBtns[i] on day i + 1.
        game::Btn_DailyReward& e = entry(calendar, static_cast<int>(i) + 1, cells[i], panel);
        panel.dailyrewardBtns.push_back(
            {Handle<game::Btn_DailyReward>(&e), days[i].sprite, days[i].coins});
    }

    engine::TextLabel& next =
        engine::makeLabel(calendar, "txtTimeCount", UiPlace::at(Anchor::Bottom, {900, 60}, {0, 20}),
                          "00:00:00", kit::BodySize, Ink);
    game::DailyRewardTimeCount& countdown =
        next.gameObject().addComponent<game::DailyRewardTimeCount>();
    countdown.txtTimeCount = &next;
    countdown.panel_DailyReward = &panel;
    // A callback and not a copied flag, so the menu's current value is read at each call; it
    // answers false once the menu has gone.
    countdown.isLowDevice = [mm] { return mm && mm->isLowDevice; };
    engine::makeLabel(calendar, "NextDay", UiPlace::at(Anchor::Bottom, {900, 44}, {0, 80}),
                      "NEXT REWARD IN", kit::CaptionSize, Ink);

    // Built inside the same card after the calendar, so the pop-up draws over the cells. Its text
    // is empty here and is reached later through rewardText.
    const kit::Card claim = kit::card(*card.card, {.name = "panelReward",
                                                   .title = "DAILY REWARD",
                                                   .text = "",
                                                   .size = {1000, 600},
                                                   .textName = "rewardText"});
    panel.panelReward = claim.cover;
    panel.rewardText = claim.text;
    panel.rewardImage = &engine::makeImage(
        *claim.card, "rewardImage", UiPlace::at(Anchor::Center, {110, 110}, {0, 90}), {}, Gold);
    kit::cardButtons(claim, panel, ClaimButtons);
}

}  // namespace scenes
