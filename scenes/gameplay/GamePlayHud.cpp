/*
 * Builds the canvas shown over play: money counters, action buttons, the ad countdown, pause and
 * short warnings. Most widgets are stored in the controller, which shows, hides or updates them
 * later. The coin burst is a second step: it finds the HUD through `gp.panelGameplay` and looks up
 * the coin icon by path, so the HUD must be built first. The returned canvas is there for further
 * panels, such as the driving warnings.
 */
#include "scenes/gameplay/GamePlayHud.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/TimerAd.h"
#include "game/gameplay/GamePlay.h"
#include "game/garage/Coins.h"
#include "game/missions/CoinsManager.h"
#include "scenes/kit/Button.h"
#include "scenes/kit/Panel.h"
#include "scenes/kit/Press.h"
#include "scenes/kit/Screen.h"

namespace scenes {

namespace {

using namespace palette;
using engine::Anchor;
using engine::GameObject;
using engine::UiPlace;
using kit::Tone;

// The action buttons stand in a column above the right thumb's pedals (nitro ends 380 units
// up). DRIVE (on foot) and EXIT (in a car) take turns in the lowest slot.
struct Action {
    kit::ButtonSpec button;
    void (game::GamePlay::*operation)();
    float up;  // bottom edge above the screen's bottom
};
constexpr engine::Vec2 ActionSize{280, 110};
// Every three minutes of play an ad is announced over its last seconds.
constexpr float AdCountdownSeconds = 180;

void coinCounter(GameObject& panel, game::GamePlay& gp) {
    // The coin box covers 30 to 120 below the top edge and the Bucks box 130 to 220, which leaves
    // a 10-unit gap.
    engine::Image& purse = engine::makePanel(
        panel, "CoinsBox", UiPlace::at(Anchor::TopRight, {320, 90}, {-30, -30}), Shade);
    engine::makeImage(purse, "CoinIcon", UiPlace::at(Anchor::Left, {64, 64}, {44, 0}), "coin",
                      Gold);
    // Insets of 90 on the left and 20 on the right keep the number clear of the icon, with 210 of
    // the box's 320 units for text.
    engine::TextLabel& coins =
        engine::makeLabel(purse, "txtCoinsCount", UiPlace::stretch(90, 20, 0, 0), "0", 44, Paper);
    coins.setAlignment(engine::TextAlign::MiddleRight);
    coins.setBold(true);
    gp.txtCoinsCount = &coins;

    // The garage's Bucks, a currency of their own, under the coins.
    engine::Image& wallet = engine::makePanel(
        panel, "BucksBox", UiPlace::at(Anchor::TopRight, {320, 90}, {-30, -130}), Shade);
    engine::makeImage(wallet, "BucksIcon", UiPlace::at(Anchor::Left, {64, 64}, {44, 0}), "coin",
                      BucksGreen);
    engine::TextLabel& bucks =
        engine::makeLabel(wallet, "txtBucks", UiPlace::stretch(90, 20, 0, 0), "0", 44, Paper);
    bucks.setAlignment(engine::TextAlign::MiddleRight);
    bucks.setBold(true);
    // This label gets its own component and no field in the controller, unlike the coin label
    // above.
    bucks.gameObject().addComponent<game::Coins>();
}

// Under the top-left buttons and above the radio panel; it takes no touches, so a thumb on its
// way to the buttons below is never caught by it.
void adCountdown(GameObject& panel) {
    // The countdown component sits on this group and not on the pill. The pill starts hidden, and
    // a component on a hidden object could not be relied on to run and show it.
    GameObject& timer = engine::makeGroup(panel, "TimerAd");
    engine::Image& pill = engine::makeImage(
        timer, "TimerAdBG", UiPlace::at(Anchor::TopLeft, {260, 80}, {30, -160}), {}, Shade);
    pill.setRaycastTarget(false);
    engine::makeLabel(pill, "Caption", UiPlace::stretch(24, 100, 0, 0), "AD IN", 36, Paper)
        .setAlignment(engine::TextAlign::MiddleLeft);
    engine::TextLabel& seconds =
        engine::makeLabel(pill, "Countdown", UiPlace::stretch(150, 24, 0, 0), "", 44, Gold);
    seconds.setAlignment(engine::TextAlign::MiddleRight);
    seconds.setBold(true);
    pill.gameObject().setActive(false);
    auto& countdown = timer.addComponent<game::TimerAd>();
    countdown.TimerAdBG = &pill.gameObject();
    countdown.Countdown = &seconds;
    countdown.ReducingTime = AdCountdownSeconds;
}

void actions(GameObject& panel, game::GamePlay& gp) {
    using GP = game::GamePlay;
    // Row order matters, as the controller's fields are filled by index below. The lowest slot
    // covers 420 to 530, so SWITCH at 560 keeps 30 units clear.
    const Action table[] = {
        {{"driveBtnUi", "DRIVE", Tone::Go}, &GP::_DriveCar, 420},
        {{"exitBtnUi", "EXIT", Tone::Stop}, &GP::_ExitCar, 420},
        {{"switchBtnUi", "SWITCH", Tone::Swap}, &GP::SwitchCar, 560},
    };
    // The size must match the number of rows in the table; a new row needs a larger array as well
    // as its own assignment.
    engine::Button* made[3] = {};
    int i = 0;
    for (const Action& a : table) {
        engine::Button& b =
            kit::button(panel, a.button, UiPlace::at(Anchor::BottomRight, ActionSize, {-40, a.up}));
        // All three start hidden, so DRIVE and EXIT don't lie on top of each other in their shared
        // slot.
        b.gameObject().setActive(false);
        kit::bindPress(b, gp, a.operation);
        made[i++] = &b;
    }
    gp.driveBtnUi = made[0];
    gp.exitBtnUi = made[1];
    gp.switchBtnUi = made[2];
}

}  // namespace

engine::Canvas& buildGamePlayHud(engine::Engine& e, game::GamePlay& gp) {
    engine::Canvas& canvas = kit::playCanvas(e, "Canvas", 10);
    GameObject& panel = engine::makeGroup(canvas, "panelGameplay");
    gp.panelGameplay = &panel;
    coinCounter(panel, gp);
    actions(panel, gp);
    adCountdown(panel);
    engine::Button& pause = kit::button(panel, {"Btn_Pause", "II", Tone::Calm},
                                        UiPlace::at(Anchor::TopLeft, {120, 110}, {30, -30}));
    kit::bindPress(pause, gp, &game::GamePlay::Btn_Pause);

    // Warnings and the WASTED text hang from the canvas, not from the panel, so they can still
    // show while `panelGameplay` is hidden.
    gp.warringExit = &kit::warning(canvas, "warringExit", "No room to get out here");
    gp.warringSwitch = &kit::warning(canvas, "warringSwitch", "You can't switch cars right now");

    engine::TextLabel& wasted = engine::makeLabel(
        canvas, "wastedText", UiPlace::centered({1400, 240}), "<b>WASTED</b>", 160, Stop);
    wasted.gameObject().setActive(false);
    gp.wastedText = &wasted.gameObject();
    return canvas;
}

void buildCoinBurst(game::GamePlay& gp) {
    // A manager that is already set is kept, so a second call builds nothing.
    if (gp.coinsManager) return;
    GameObject* hud = gp.panelGameplay.get();
    // The burst becomes a sibling of the gameplay panel. Without a panel or its parent nothing is
    // built, while a missing icon just leaves the manager with no target.
    GameObject* canvas = hud ? hud->parent() : nullptr;
    // This path depends on the names given in coinCounter; renaming either object there loses the
    // target.
    GameObject* icon = hud ? hud->find("CoinsBox/CoinIcon") : nullptr;
    if (!canvas) return;
    GameObject& burst = engine::makeGroup(*canvas, "CoinBurst");
    GameObject& spawn = engine::makeGroup(burst, "SpawnCenter", UiPlace::centered({10, 10}));
    auto& cm = burst.addComponent<game::CoinsManager>();
    // A recipe rather than an object: the function dresses an empty object as a coin when it is
    // run. Coins ignore touches, so they don't block buttons they fly over.
    cm.coinTemplate = {"Coin", [](GameObject& o) {
                           o.addComponent<engine::RectLayout>(UiPlace::centered({56, 56}));
                           auto& img = o.addComponent<engine::Image>("coin");
                           img.setColor(Gold);
                           img.setRaycastTarget(false);
                       }};
    cm.spawnCenter = &spawn;
    cm.target = icon;
    cm.tottalCoins = gp.txtCoinsCount;
    gp.coinsManager = &cm;
}

}  // namespace scenes
