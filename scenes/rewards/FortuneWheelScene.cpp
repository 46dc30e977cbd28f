/*
 * Assembles the fortune wheel screen from a settings object, a wheel script and a timer script,
 * and then builds the visible pieces that fill the fields of both scripts. The two scripts point
 * at each other, and each pop-up sends its presses to one of them. The order of the build matters:
 * the ring supplies the lamp parent that the timer also needs, and the side column supplies the
 * claim button that the pop-up step passes on. Both scripts live on objects of their own, so
 * hiding a picture does not switch them off.
 */
#include "scenes/rewards/FortuneWheelScene.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/SceneNames.h"
#include "game/core/SoundSynth.h"
#include "game/rewards/FortuneWheel.h"
#include "game/rewards/FortuneWheelConfig.h"
#include "game/rewards/SetSortOrder.h"
#include "game/rewards/TimerForSpin.h"
#include "game/rewards/doubleCoinReward.h"
#include "scenes/content/Palette.h"
#include "scenes/content/RewardCatalog.h"
#include "scenes/kit/Button.h"
#include "scenes/kit/Panel.h"
#include "scenes/kit/Press.h"
#include "scenes/kit/Row.h"
#include "scenes/kit/Screen.h"
#include "scenes/kit/Style.h"
#include "scenes/rewards/FortuneWheelRing.h"

namespace scenes {

namespace {

using engine::Anchor;
using engine::GameObject;
using engine::UiPlace;
using engine::Vec2;
using kit::Press;
using kit::Tone;
using FW = game::FortuneWheel;
using TFS = game::TimerForSpin;

// Four whole turns: wherever the last spin stopped, the next one turns at least three times.
constexpr int ExtraTurns = 4;
constexpr int SpinSeconds = 5;
constexpr int PopupLayer = 8;
constexpr Vec2 SideCentre{520, -20};
constexpr Vec2 ClaimSize{440, 150};
// Shared by the claim button and the hand hint, so moving the button moves the hint with it.
constexpr float ClaimY = -60;

constexpr Press<FW> DoubleButtons[] = {
    {.name = "Btn_DoubleCoin",
     .label = "DOUBLE IT (AD)",
     .tone = Tone::Accent,
     .operation = &FW::Btn_DoubleCoin},
    {.name = "Btn_NoDouble",
     .label = "NO THANKS",
     .tone = Tone::Calm,
     .operation = &FW::Btn_NoDouble},
};
// These presses go to the timer, while both choices of the double-coin pop-up go to the wheel.
constexpr Press<TFS> VideoButtons[] = {
    {.name = "Btn_WatchVideo",
     .label = "WATCH VIDEO",
     .tone = Tone::Accent,
     .operation = &TFS::Btn_WatchVideo},
    {.name = "noPress", .label = "NO THANKS", .tone = Tone::Calm, .operation = &TFS::noPress},
};

// Fills the settings from the same catalogue, in the same order, that the ring uses to make its
// parts. Prize i in this list is therefore the amount that belongs to "Part" i on the disc.
void configure(engine::Scene& scene) {
    auto& config =
        scene.createObject("FortuneWheelConfig").addComponent<game::FortuneWheelConfig>();
    // Drops whatever the list starts with, so that positions in it match the catalogue one to one.
    config.prizes.clear();
    for (const FortunePrize& p : RewardCatalog::fortuneWheel()) config.prizes.push_back(p.coins);
    config.speedMultiplier = ExtraTurns;
    config.duration = SpinSeconds;
    // The first picture has the same colour the ring gives its bulbs when it makes them, so a lamp
    // set to entry 0 looks as it did at the start; entry 1 is the bright one. Change the dark
    // colour in both places.
    config.illuminatiDots = {game::LampPicture{"lamp_circle", {0.42f, 0.30f, 0.12f}},
                             game::LampPicture{"lamp_circle", {1.0f, 0.93f, 0.55f}}};
    config.tingSound = game::SoundSynth::pinTing();
}

// The hint that points at the claim button until the first press; it bobs to catch the eye.
GameObject& handHint(engine::UiParent parent, engine::Engine& e) {
    // The centre lies at -60 - 75 - 75 = -210. With a height of 120 the hint's top is at -150, 15
    // units below the claim button's lower edge at -135.
    GameObject& hand = engine::makeGroup(
        parent, "HandAnim",
        UiPlace::at(Anchor::Center, {250, 120}, {0, ClaimY - ClaimSize.y / 2 - 75}));
    engine::makeLabel(hand, "Hand", UiPlace::at(Anchor::Left, {100, 110}, {0, 0}), "☝", 84,
                      palette::Paper);
    engine::makeLabel(hand, "Tap", UiPlace::at(Anchor::Right, {140, 60}, {0, 0}), "TAP!",
                      kit::BodySize, palette::Gold)
        .setBold(true);
    auto* layout = hand.getComponent<engine::RectLayout>();
    // Read once, before the tween runs. Each step sets the height from this fixed point; adding to
    // the current position instead would make the hand drift away.
    const Vec2 rest = layout->anchoredPosition();
    engine::Handle<engine::RectLayout> target(layout);
    auto& tweens = engine::TweenManager::of(e);
    // Two legs of 0.45 seconds take the offset from 0 to 18 and back, so a round lasts 0.9 seconds
    // and ends where the next begins, without a jump. The steps hold a handle and test it, so a
    // step that runs after the layout has gone changes nothing.
    tweens.sequence(layout)
        .append(tweens.fromTo(layout, 0.0f, 18.0f, 0.45f,
                              [target, rest](float dy) {
                                  if (target) target->setAnchoredPosition({rest.x, rest.y + dy});
                              }))
        .append(tweens.fromTo(layout, 18.0f, 0.0f, 0.45f,
                              [target, rest](float dy) {
                                  if (target) target->setAnchoredPosition({rest.x, rest.y + dy});
                              }))
        .loops(-1)
        .owner(hand.lifeToken());
    // Starts hidden; the caller stores it in the wheel's HandAnim, through which it can be shown.
    hand.setActive(false);
    return hand;
}

// The wheel's count, the prize under the pointer, the claim button with the status on it, its
// inactive look-alike shown while a spin runs, and the hand hint.
void sideColumn(engine::UiParent parent, FW& wheel, TFS& timer, engine::Engine& e) {
    using namespace palette;
    GameObject& side =
        engine::makeGroup(parent, "Side", UiPlace::at(Anchor::Center, {640, 760}, SideCentre));
    engine::makeLabel(side, "CoinsCaption", UiPlace::at(Anchor::Center, {600, 50}, {0, 330}),
                      "WHEEL COINS", kit::CaptionSize, Paper);
    engine::TextLabel& coins = engine::makeLabel(
        side, "coinsText", UiPlace::at(Anchor::Center, {600, 90}, {0, 270}), "0", 64, Gold);
    coins.setBold(true);
    wheel.coinsText = &coins;
    engine::TextLabel& selected = engine::makeLabel(
        side, "selectedText", UiPlace::at(Anchor::Center, {600, 90}, {0, 150}), "", 72, Paper);
    selected.setBold(true);
    wheel.selectedText = &selected;

    // One place serves both the claim button and its look-alike, so swapping one for the other
    // does not shift the picture.
    const UiPlace claimPlace = UiPlace::at(Anchor::Center, ClaimSize, {0, ClaimY});
    engine::Button& claim =
        kit::button(side, {"ClaimBtn", "Spin", Tone::Go, kit::HeadingSize}, claimPlace);
    // Both scripts get the same button, so a change made by one is seen by the other. Unlike BACK
    // and MAIN MENU, it gets no press bound in this function.
    timer.ClaimBtn = &claim;
    wheel.spinButton = &claim;
    // The button's own label joins the timer's status texts, so a status written there takes the
    // place of "Spin".
    timer.Status.emplace_back(engine::buttonLabel(claim));
    engine::Button& demi =
        kit::button(side, {"DemiSpinBtn", "SPINNING", Tone::Dark, kit::HeadingSize}, claimPlace);
    // The look-alike takes no press even while it is shown.
    demi.setInteractable(false);
    demi.gameObject().setActive(false);
    timer.DemiSpinBtn = &demi.gameObject();

    wheel.HandAnim = &handHint(side, e);
    engine::makeLabel(side, "Info", UiPlace::at(Anchor::Center, {620, 100}, {0, -330}),
                      "One free spin every 24 hours.\nWin coins, then double them.",
                      kit::CaptionSize, Paper);
}

// Pop-ups draw on their own layer above the screen.
void popups(engine::Engine& e, FW& wheel, TFS& timer,
            std::vector<engine::Handle<GameObject>> behind) {
    engine::Canvas& layer = kit::canvas(e, "PopupCanvas");
    layer.gameObject().addComponent<game::SetSortOrder>().layerID = PopupLayer;

    const kit::Card twice = kit::card(
        layer, {.name = "doubleCoinPopup",
                .title = "DOUBLE YOUR WIN",
                .text = "Watch a video to win your prize again, on the wheel and in Bucks.",
                .size = {1080, 560}});
    kit::cardButtons(twice, wheel, DoubleButtons);
    // The list is moved into the component, so `behind` must not be read after this line.
    twice.cover->addComponent<game::doubleCoinReward>().allObjects = std::move(behind);
    // The same cover is stored in the wheel and, below, in the timer, so either script can show or
    // hide this pop-up. The video offer further down is given to the timer alone.
    wheel.obj = twice.cover;
    wheel.doubleText = twice.text;
    timer.doublerewardpannel = twice.cover;

    const kit::Card video = kit::card(
        layer, {.name = "watchVideoPanal",
                .title = "ONE MORE SPIN?",
                .text = "Your free spin comes back when the countdown ends.\nWatch a video to "
                        "spin again now.",
                .size = {1080, 560}});
    kit::cardButtons(video, timer, VideoButtons);
    timer.watchVideoPanal = video.cover;
}

}  // namespace

// Creates the two scripts first and the pictures after them, because each building step writes
// into fields of the wheel or the timer.
void buildFortuneWheelScene(engine::Scene& scene) {
    engine::Engine& e = scene.engine();
    configure(scene);
    const kit::Page page = kit::page(e, {.title = "FORTUNE WHEEL", .subtitle = ""});

    // The wheel's script stays on while the timer hides the wheel for the video offer.
    FW& wheel = scene.createObject("FortuneWheel").addComponent<FW>();
    GameObject& timerObject = scene.createObject("TimerForSpin");
    // Switched off before the timer component is added, so that its fields can be filled below
    // while it is still asleep.
    timerObject.setActive(false);  // the wheel wakes it
    TFS& timer = timerObject.addComponent<TFS>();
    timer.spin = &wheel;
    // No spin beyond the day's free one: entering the scene never grants one by itself.
    timer.isGiveReward = false;
    wheel.timer4Spin = &timer;

    buildFortuneWheelRing(*page.backdrop, wheel);
    // Needs the ring to be built first, since that call is what sets lightsParent.
    timer.lightobject = wheel.lightsParent;
    sideColumn(*page.backdrop, wheel, timer, e);

    engine::Button& back = kit::button(*page.backdrop, {"Btn_Back", "BACK", Tone::Stop},
                                       UiPlace::at(Anchor::BottomLeft, {220, kit::ButtonHeight},
                                                   {kit::EdgeMargin, kit::EdgeMargin}));
    kit::bindPress(back, wheel, &FW::backbtn);
    engine::Button& home = kit::button(*page.backdrop, {"Btn_MainMenu", "MAIN MENU", Tone::Calm},
                                       UiPlace::at(Anchor::BottomRight, {320, kit::ButtonHeight},
                                                   {-kit::EdgeMargin, kit::EdgeMargin}));
    // Loads the menu scene directly, reaching the engine through the wheel it is handed, whereas
    // BACK leaves the choice to the wheel's own backbtn.
    kit::bindPress(home, wheel,
                   [](FW& w) { w.engine().scenes().load(game::Scenes::MainMenu.index); });

    // Relies on sideColumn having set ClaimBtn. The list names the three buttons that lie behind
    // the double-coin pop-up; the inactive look-alike is not among them.
    popups(e, wheel, timer,
           {&timer.ClaimBtn->gameObject(), &back.gameObject(), &home.gameObject()});
}

}  // namespace scenes
