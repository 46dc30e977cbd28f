/*
 * Builds the daily spin screen around one SpinWheel component that sits on the disc itself. That
 * component lays out its own parts; the code here then gives them their prizes, colours and
 * labels, and sets a pointer whose trigger can meet theirs. The side column and the result card
 * come later, because they store their objects in the same component and bind their buttons to it.
 * Drawing and physics are placed separately: canvas layouts decide where things are seen,
 * transform positions where the triggers meet.
 */
#include "scenes/rewards/SpinWheelScene.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/SceneNames.h"
#include "game/rewards/SpinRewardCheck.h"
#include "game/rewards/SpinWheel.h"
#include "game/rewards/SpinWheelParts.h"
#include "game/rewards/SpinWheelTimeCounts.h"
#include "scenes/content/Palette.h"
#include "scenes/content/RewardCatalog.h"
#include "scenes/kit/Button.h"
#include "scenes/kit/Panel.h"
#include "scenes/kit/Press.h"
#include "scenes/kit/Row.h"
#include "scenes/kit/Screen.h"
#include "scenes/kit/Style.h"

namespace scenes {

namespace {

using engine::Anchor;
using engine::UiPlace;
using engine::Vec2;
using kit::Press;
using kit::Tone;
using SW = game::SpinWheel;

constexpr float WheelSize = 720;
constexpr float PartRadius = 250;  // canvas units from the wheel's centre
// A part's picture reaches 250 + 75 = 325 units from the centre, inside the disc's radius of 360.
// Raising this or PartRadius uses up the 35 units left.
constexpr float PartSize = 150;
// Part 0 is laid out at 45 degrees so that the part a spin chooses comes to rest at 90, under
// the pointer over the wheel's top.
constexpr float StartDegrees = 45;
// The same offset places the disc and the drawn pointer, so the two move together.
constexpr Vec2 WheelOffset{-330, -70};
constexpr float SpinSeconds = 4;

constexpr Press<SW> ResultButtons[] = {
    {.name = "Btn_5X_Rewrad",
     .label = "5X REWARD",
     .tone = Tone::Accent,
     .operation = &SW::Btn_5X_Rewrad},
    {.name = "BtnClose_RewardPAnel",
     .label = "CLOSE",
     .tone = Tone::Calm,
     .operation = &SW::BtnClose_RewardPAnel,
     .role = kit::Role::Back},
};

// Returns a recipe, not an object: the function inside runs when a part is made from it. It cannot
// know which prize the part will carry, so the amount stays empty and the colour is set later by
// wheel().
engine::Prefab partTemplate() {
    return {"Part", [](engine::GameObject& o) {
                o.addComponent<engine::RectLayout>(UiPlace::centered({PartSize, PartSize}));
                o.addComponent<engine::Image>("part_circle");
                o.addComponent<game::SpinWheelParts>();
                auto& c = o.addComponent<engine::CircleCollider2D>();
                // 150 * 0.4 gives a radius of 60, against 75 for half the picture, so the trigger
                // begins 15 units inside the part's drawn edge.
                c.setRadius(PartSize * 0.4f);
                c.setTrigger(true);
                engine::TextLabel& amount = engine::makeLabel(o, "txtAmount", UiPlace::fill(), "",
                                                              kit::BodySize, palette::Ink);
                amount.setBold(true);
            }};
}

// The wheel with its parts laid out round it, and the pointer over its top.
SW& wheel(engine::UiParent parent) {
    using namespace palette;
    engine::Image& disc = engine::makeImage(
        parent, "SpinWheel", UiPlace::at(Anchor::Center, {WheelSize, WheelSize}, WheelOffset),
        "wheel_circle", Paper);
    engine::GameObject& w = disc.gameObject();
    // A kinematic body is not moved by gravity or collisions, so the turning is left to the
    // script.
    w.addComponent<engine::Rigidbody2D>().setBodyType(engine::RigidbodyType2D::Kinematic);
    SW& sw = w.addComponent<SW>();
    sw.radius = PartRadius;
    // Taken from the catalogue's size so that each part made has a prize to look up below.
    sw.objectCount = static_cast<int>(RewardCatalog::wheel().size());
    const float a = StartDegrees * engine::Deg2Rad;
    // At 45 degrees both cosine and sine are about 0.707, which puts part 0 near (176.8, 176.8),
    // up and to the right of the centre.
    sw.startPosition = {std::cos(a) * PartRadius, std::sin(a) * PartRadius, 0};
    sw.partsParent = &w;
    sw.objectToSpawn = partTemplate();
    sw.spinDuration = SpinSeconds;
    // Comes after the radius, count, start, parent and template are set, and before the loop,
    // which walks the parts this call leaves in listParts.
    sw.CreateParts();
    const auto parts = RewardCatalog::wheel();
    for (const auto& p : sw.listParts) {
        // The prize is found by partId, while data grows in list order. The two agree by position
        // as long as listParts runs in partId order from 0. The index is not checked, so each
        // partId must stay below the catalogue's size.
        const WheelPart& info = parts[static_cast<std::size_t>(p->partId)];
        sw.data.push_back({info.coins, info.sprite});
        engine::GameObject& o = p->gameObject();
        const engine::Vec3 at = o.transform().localPosition();
        // The template centres each part's layout on the disc. Copying the transform's x and y
        // into it draws the part where its trigger already is; without this the layouts would keep
        // the centre as their place.
        o.getComponent<engine::RectLayout>()->setAnchoredPosition({at.x, at.y});
        o.getComponent<engine::Image>()->setColor(info.colour);
        if (auto* label = o.getComponentInChildren<engine::TextLabel>())
            label->setText(std::to_string(info.coins));
    }
    engine::makeImage(w, "Hub", UiPlace::centered({120, 120}), "hub_circle", Gold);

    // The pointer, drawn over the wheel's top; its trigger sits where a chosen part rests.
    engine::Image& pointer = engine::makeImage(
        parent, "Pointer",
        UiPlace::at(Anchor::Center, {60, 90}, {WheelOffset.x, WheelOffset.y + WheelSize / 2}), {},
        Stop);
    // The picture is placed at the wheel's rim, 360 units above its centre, but the trigger has to
    // sit at the parts' own distance of 250. Its box then spans 230 to 270 in height and 20 to
    // each side, well within the 60-unit trigger of a part resting at 90 degrees. If PartRadius
    // changes, this follows.
    pointer.gameObject().transform().setPosition({0, PartRadius, 0});
    auto& box = pointer.gameObject().addComponent<engine::BoxCollider2D>();
    box.setSize({40, 40});
    box.setTrigger(true);
    pointer.gameObject().addComponent<game::SpinRewardCheck>();

    engine::GameObject& burst = engine::makeGroup(w, "rewardParticals");
    // The component gets the particle system, not the group. The group is switched off next, so it
    // has to be active again before the burst can be seen.
    sw.rewardParticals = &burst.addComponent<engine::ParticleSystem>();
    burst.setActive(false);
    return sw;
}

// The spin button, the part under the pointer, and the countdown with the extra-spin offer.
void sideColumn(engine::UiParent parent, SW& sw) {
    using namespace palette;
    engine::GameObject& side =
        engine::makeGroup(parent, "Side", UiPlace::at(Anchor::Center, {620, 700}, {560, -20}));
    // Has no sprite yet; the wheel component reaches it through this field to show the current
    // prize.
    sw.currentRewardImage = &engine::makeImage(
        side, "currentRewardImage", UiPlace::at(Anchor::Top, {120, 120}, {0, 0}), {}, Gold);
    engine::Button& spin = kit::button(side, {"BtnSpnWheel", "SPIN", Tone::Go, kit::HeadingSize, kit::Role::Main},
                                       UiPlace::at(Anchor::Center, {420, 150}, {0, 90}));
    kit::bindPress(spin, sw, &SW::BtnSpnWheel);
    sw.spinBtn = &spin;

    engine::Image& area = engine::makePanel(side, "nextdaytimerParent",
                                            UiPlace::at(Anchor::Bottom, {620, 330}, {0, 0}), Shade);
    // The caption, the countdown and the extra-spin button are children of this panel, so hiding
    // it hides the three together.
    sw.nextdaytimerParent = &area.gameObject();
    engine::makeLabel(area, "Caption", UiPlace::at(Anchor::Top, {580, 60}, {0, -20}),
                      "NEXT FREE SPIN IN", kit::CaptionSize, Paper);
    engine::TextLabel& timer =
        engine::makeLabel(area, "nextDaytimer", UiPlace::at(Anchor::Top, {580, 80}, {0, -85}),
                          "00:00:00", kit::HeadingSize, Gold);
    auto& counts = timer.gameObject().addComponent<game::SpinWheelTimeCounts>();
    counts.txtTimeCount = &timer;
    // The label and the script that counts for it share one object, so switching nextDaytimer off
    // stops the text and its counter together.
    sw.nextDaytimer = &timer.gameObject();
    engine::Button& extra =
        kit::button(area, {"BtnRewardSpin", "EXTRA SPIN (AD)", Tone::Accent},
                    UiPlace::at(Anchor::Bottom, {480, kit::ButtonHeight}, {0, 25}));
    kit::bindPress(extra, sw, &SW::BtnRewardSpin);
}

}  // namespace

// The wheel is built first because the SpinWheel it returns is what the side column, the BACK
// button and the result card are wired to.
void buildSpinWheelScene(engine::Scene& scene) {
    engine::Engine& e = scene.engine();
    const kit::Page page =
        kit::page(e, {.title = "DAILY SPIN", .subtitle = "One free spin every day"});
    SW& sw = wheel(*page.backdrop);
    sideColumn(*page.backdrop, sw);

    engine::Button& back = kit::button(*page.backdrop, {"BtnBack", "BACK", Tone::Stop, kit::ButtonTextSize, kit::Role::Back},
                                       UiPlace::at(Anchor::BottomLeft, {220, kit::ButtonHeight},
                                                   {kit::EdgeMargin, kit::EdgeMargin}));
    kit::bindPress(back, sw, &SW::BtnBack);
    // The fortune wheel is reached from here.
    engine::Button& fortune =
        kit::button(*page.backdrop, {"Btn_FortuneWheel", "FORTUNE WHEEL", Tone::Swap},
                    UiPlace::at(Anchor::BottomRight, {420, kit::ButtonHeight},
                                {-kit::EdgeMargin, kit::EdgeMargin}));
    // Goes straight to the scene manager and not through the wheel. The engine is captured by
    // reference, so it must outlive this button.
    fortune.onClick.add([&e] { e.scenes().load(game::Scenes::FortuneWheel.index); });

    // Title, the prize's coin under it, then the line saying what was won, each in a band of
    // its own above the buttons.
    const kit::Card result = kit::card(page.canvas->gameObject(), {.name = "panelReward",
                                                                   .title = "YOU WON",
                                                                   .text = "",
                                                                   .size = {1000, 640},
                                                                   .textName = "rewardText"});
    // Moves the card's text below the picture: the picture spans 165 to 275 units from the card's
    // top and the text 290 to 370, leaving a gap of 15. If the text has no layout, it keeps the
    // place the card gave it.
    if (auto* textPlace = result.text->gameObject().getComponent<engine::RectLayout>())
        textPlace->setPlace(UiPlace::at(Anchor::Top, {840, 80}, {0, -290}));
    sw.panelReward = result.cover;
    sw.rewardText = result.text;
    sw.rewardImage =
        &engine::makeImage(*result.card, "rewardImage",
                           UiPlace::at(Anchor::Top, {110, 110}, {0, -165}), {}, palette::Gold);
    // Comes last, once the card's text and picture are stored, and binds both result buttons to
    // the same wheel component.
    kit::cardButtons(result, sw, ResultButtons);
}

}  // namespace scenes
