/*
 * Builds the daily bonus pop-up, the button that opens it and the coin picture shown after a
 * claim. The scripts sit on the pop-up's cover, while the DailyRewards object stands apart from it
 * in the scene. Pressing CLAIM asks the screen script to claim and, if that succeeds, starts the
 * pop; LATER just hides the cover, and BONUS on the opener card shows it again.
 */
#include "scenes/rewards/DailyBonusPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/rewards/IntegrationDailyRewards.h"
#include "game/rewards/doubleCoinReward.h"
#include "game/util/FillAnimation.h"
#include "game/util/MoneyAnimOff.h"
#include "game/util/UIColorChnage.h"
#include "packages/dailyrewards/DailyRewards.h"
#include "packages/dailyrewards/DailyRewardsScreen.h"
#include "scenes/content/Palette.h"
#include "scenes/kit/Button.h"
#include "scenes/kit/Panel.h"
#include "scenes/kit/Style.h"

namespace scenes {

namespace {

using engine::Anchor;
using engine::GameObject;
using engine::Handle;
using engine::UiPlace;

// Translucent, so the button's colour and label stay visible beneath it.
constexpr engine::Color PressedShade{0, 0, 0, 0.35f};
constexpr engine::Color Shine{1, 1, 1, 0.35f};

// A claim button that looks pressed while held: a shine along its top, a shade over it held.
engine::Button& claimButton(GameObject& card) {
    engine::Button& b = kit::button(card, {"Btn_ClaimBonus", "CLAIM", kit::Tone::Go},
                                    UiPlace::at(Anchor::Bottom, {320, kit::ButtonHeight}, {180, 40}));
    engine::Image& normal =
        engine::makePanel(b.gameObject(), "normal", UiPlace::at(Anchor::Top, {300, 10}, {0, -8}), Shine);
    // Fills the whole button, unlike the shine, which is a strip 10 high near the top.
    engine::Image& pressed = engine::makePanel(b.gameObject(), "pressed", UiPlace::fill(), PressedShade);
    // Both pictures lie over the button and would otherwise catch the touch meant for it.
    normal.setRaycastTarget(false);
    pressed.setRaycastTarget(false);
    // Off at the start, so the button first appears released; UIColorChnage receives both objects
    // to swap.
    pressed.gameObject().setActive(false);
    auto& look = b.gameObject().addComponent<game::UIColorChnage>();
    look.noramlBtn = &normal.gameObject();
    look.pressedBtn = &pressed.gameObject();
    return b;
}

}  // namespace

void buildDailyBonusPanel(engine::UiParent canvas, GameObject& openerCard,
                          const std::vector<GameObject*>& behind) {
    engine::Engine& e = openerCard.engine();
    // On an object of its own and not on the cover, so hiding the pop-up does not switch it off.
    e.createObject("DailyRewards").addComponent<dailyrewards::DailyRewards>();

    const kit::Card c = kit::card(canvas, {.name = "panelDailyBonus",
                                           .title = "DAILY BONUS",
                                           .text = "",
                                           .size = {1000, 700}});
    c.text->gameObject().setActive(false);
    GameObject& cover = *c.cover;
    GameObject& card = *c.card;

    auto& screen = cover.addComponent<dailyrewards::DailyRewardsScreen>();
    screen.txtDay = &engine::makeLabel(card, "txtBonusDay", UiPlace::at(Anchor::Top, {800, 70}, {0, -150}),
                                       "", kit::HeadingSize, palette::Ink);
    engine::makeImage(card, "BonusCoin", UiPlace::centered({120, 120}, {0, 60}), {}, palette::Gold);
    screen.txtReward = &engine::makeLabel(card, "txtBonusReward", UiPlace::centered({800, 70}, {0, -50}),
                                          "", kit::BodySize, palette::Ink);
    screen.txtReward->setBold(true);

    // The offer stands for three seconds before it can be put off.
    engine::Image& track = engine::makePanel(card, "BonusTimer", UiPlace::centered({600, 22}, {0, -120}),
                                             kit::Track);
    engine::Image& fill = engine::makePanel(track.gameObject(), "fillBar", UiPlace::fill(), palette::Gold);
    // Lets the bar be drawn in part from side to side, so the timer can show its progress along
    // the track.
    fill.setFillMethod(engine::FillMethod::Horizontal);
    // LATER covers -340 to -20 and CLAIM 20 to 340, an even 40 between them about the card's
    // middle.
    engine::Button& later = kit::button(card, {"Btn_BonusLater", "LATER", kit::Tone::Calm},
                                        UiPlace::at(Anchor::Bottom, {320, kit::ButtonHeight}, {-180, 40}));
    // The timer gets the bar and the LATER button's object, which ties the wait to that button
    // alone; CLAIM is not part of it.
    auto& timer = cover.addComponent<game::FillAnimation>();
    timer.fillBar = &fill;
    timer.btnActive = &later.gameObject();

    engine::Button& claim = claimButton(card);
    screen.btnClaim = &claim;
    cover.addComponent<game::IntegrationDailyRewards>();
    auto& clear = cover.addComponent<game::doubleCoinReward>();
    // The caller decides what counts as behind the pop-up; an empty list simply leaves allObjects
    // with nothing added.
    for (GameObject* o : behind) clear.allObjects.emplace_back(o);

    // Over everything, so it still shows once the pop-up has gone.
    engine::Image& money =
        engine::makeImage(canvas, "MoneyPng", UiPlace::centered({260, 260}), {}, palette::Gold);
    // The picture is drawn above the rest of the canvas, so it must not swallow touches meant for
    // what lies under it.
    money.setRaycastTarget(false);
    money.gameObject().setActive(false);
    auto& pop = cover.addComponent<game::MoneyAnimOff>();
    pop.MoneyPng = &money.gameObject();

    // The listeners keep handles and test them before use, so a press does nothing if its target
    // has been destroyed.
    const Handle<GameObject> shown(&cover);
    const Handle<dailyrewards::DailyRewardsScreen> bonus(&screen);
    const Handle<game::MoneyAnimOff> popper(&pop);
    // The claim is heard (and added to the total) before the pop hides the pop-up.
    claim.onClick.add([bonus, popper] {
        // The tests run from left to right. A refused claim stops before AnimOff, leaving the
        // pop-up open, and a missing popper does not prevent the claim, which has already been
        // made by then.
        if (bonus && bonus->Claim() && popper) popper->AnimOff();
    });
    later.onClick.add([shown] {
        if (shown) shown->setActive(false);
    });
    // Placed on the opener card, outside the cover, so it can still be pressed while the pop-up is
    // hidden.
    engine::Button& open = kit::button(openerCard, {"Btn_Open_DailyBonus", "BONUS", kit::Tone::Accent},
                                       UiPlace::at(Anchor::BottomRight, {260, kit::ButtonHeight}, {-40, 40}));
    open.onClick.add([shown] {
        if (shown) shown->setActive(true);
    });
}

}  // namespace scenes
