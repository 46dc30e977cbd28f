/*
 * Adds the read-outs, warnings and stunt props to a driving screen that already exists. One
 * UiUpdate component on that screen receives handles to the bars, labels and warning covers made
 * here. Each stunt prop is a component with its own button, counter and starting count. Several
 * values are taken from the controller while building, so the driving controls, the gameplay HUD
 * with its exit button and the vehicle camera must be in place first.
 */
#include "scenes/gameplay/GamePlayDrivingHud.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/render/Shape.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "game/gameplay/GamePlay.h"
#include "game/gameplay/UiUpdate.h"
#include "game/missions/CarJump.h"
#include "game/missions/SpringJumper.h"
#include "game/missions/StuntActivator.h"
#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/DrivingUi.h"
#include "scenes/content/PhysicsLayers.h"
#include "scenes/gameplay/GamePlayRadio.h"
#include "scenes/kit/Button.h"
#include "scenes/kit/Panel.h"
#include "scenes/kit/Press.h"
#include "scenes/kit/Style.h"

namespace scenes {

namespace {

using namespace palette;
using engine::Anchor;
using engine::Color;
using engine::GameObject;
using engine::UiPlace;
using engine::Vec2;
using engine::Vec3;
using kit::Press;
using kit::Tone;
using GP = game::GamePlay;

constexpr Color Fuel{0.95f, 0.62f, 0.12f};
constexpr Color Health{0.25f, 0.8f, 0.35f};
constexpr Color Prop{0.55f, 0.3f, 0.85f};
constexpr Color RampPaint{0.85f, 0.45f, 0.10f};

// The portable ramp: low enough to drive onto at any speed, long enough to throw the car.
constexpr Vec3 RampSize{5, 1.6f, 8};
// Far enough above the ground that a hop or a kerb is no jump; a real jump leaves it.
constexpr float GroundProbe = 1.5f;
// Props: a few of each per visit, then the label offers an ad (they still work).
constexpr int Ramps = 3;
constexpr int Jumps = 3;
// The spring jump throws a car as hard as a fast jump.
constexpr float SpringForce = 9000;

// Operations are pointers to GamePlay methods, which is why the card buttons are built with the
// controller as their target.
constexpr Press<GP> FuelButtons[] = {
    {.name = "Btn_RefilFuel", .label = "REFUEL", .tone = Tone::Go, .operation = &GP::Btn_RefilFuel},
};
constexpr Press<GP> DamageButtons[] = {
    {.name = "Btn_RefienDamage",
     .label = "REPAIR",
     .tone = Tone::Go,
     .operation = &GP::Btn_RefienDamage},
};

// A thin bar with a caption, filled from the left.
engine::Image& gaugeBar(GameObject& parent, const char* name, const char* caption, float up,
                        Color colour) {
    // The bars stack above the gauge, which ends 190 up: health covers 196 to 222 and fuel 230 to
    // 256.
    engine::Image& track = engine::makePanel(
        parent, name, UiPlace::at(Anchor::Bottom, {300, 26}, {0, up}), kit::Track);
    track.setRaycastTarget(false);
    // The negative offset places the caption outside the track, to the left of the bar.
    engine::makeLabel(track, "Caption", UiPlace::at(Anchor::Left, {120, 40}, {-130, 0}), caption,
                      kit::CaptionSize, Paper)
        .setAlignment(engine::TextAlign::MiddleRight);
    // The fill spans the whole track and is cut horizontally by its fill amount, so a change in
    // value needs no resizing. It is returned so that UiUpdate can hold it.
    engine::Image& fill = engine::makeImage(track, "Fill", UiPlace::fill(), {}, colour);
    fill.setFillMethod(engine::FillMethod::Horizontal);
    fill.setRaycastTarget(false);
    return fill;
}

// A larger `up` puts the panel lower, since it is subtracted from a top offset: 0 gives 150 to 230
// below the top edge, 90 gives 240 to 320. The panel is returned and the label goes out through
// `text`, because UiUpdate needs both. The panel starts hidden.
GameObject& airLabel(GameObject& parent, const char* name, const char* label, float up,
                     engine::Handle<engine::TextLabel>& text) {
    engine::Image& bg =
        engine::makePanel(parent, name, UiPlace::at(Anchor::Top, {520, 80}, {0, -150 - up}), Shade);
    bg.setRaycastTarget(false);
    text = &engine::makeLabel(bg, label, UiPlace::fill(), "", 40, Gold);
    bg.gameObject().setActive(false);
    return bg.gameObject();
}

// A round prop button with its count below the caption.
engine::Button& propButton(GameObject& parent, const char* name, const char* caption,
                           const char* counterName, float x,
                           engine::Handle<engine::TextLabel>& counter) {
    // At 260 up the row clears the steering buttons, which end at 210. The callers' x values 40,
    // 210 and 380 leave 20 units between buttons 150 wide.
    engine::Button& b = engine::makeButton(
        parent, name, UiPlace::at(Anchor::BottomLeft, {150, 150}, {x, 260}), "", {}, Prop);
    engine::makeLabel(b, "Caption", UiPlace::at(Anchor::Top, {150, 44}, {0, -10}),
                      std::string("<b>") + caption + "</b>", kit::CaptionSize, Paper);
    // Fills the caller's handle, so a prop's counter can be used once this function has returned.
    counter = &engine::makeLabel(b, counterName, UiPlace::at(Anchor::Bottom, {150, 90}, {0, 10}),
                                 "", 56, Paper);
    counter->setBold(true);
    return b;
}

GameObject& portableRamp(engine::Engine& e) {
    GameObject& o = e.createObject("InstantiatedRamp");
    // As Ground, the ramp is seen by the probe that UiUpdate uses for jumps, so a car standing on
    // it isn't in the air. The door volumes ignore it too.
    o.setLayer(PhysicsLayers::Ground);
    // The wedge takes length, width and height, so the components go in as z, x, y: 8, 5 and 1.6.
    // That is a slope of about 11 degrees.
    o.addComponent<engine::ConvexCollider>().setWedge(RampSize.z, RampSize.x, RampSize.y);
    GameObject& mesh = e.createObject("Mesh", &o);
    // A shape drawn about its centre must rise by half its height, here 0.8, for its base to lie
    // at the object's origin and match the collider.
    mesh.transform().setLocalPosition({0, RampSize.y / 2, 0});
    mesh.addComponent<engine::Shape>(engine::ShapeKind::Wedge, RampSize, RampPaint);
    // Stays hidden until the ramp prop puts it to use.
    o.setActive(false);
    return o;
}

void stuntProps(engine::Engine& e, GameObject& driving, game::GamePlay& gp) {
    // Ramp and jump live on an object outside the driving screen, so hiding that screen doesn't
    // switch these components off.
    GameObject& props = e.createObject("StuntProps");
    auto& ramp = props.addComponent<game::StuntActivator>();
    engine::Button& rampBtn =
        propButton(driving, "RampButton", "RAMP", "RampCounterText", 40, ramp.RampCounterText);
    kit::bindPress(rampBtn, ramp, &game::StuntActivator::SpawnRamp);
    ramp.RampButton = &rampBtn.gameObject();
    ramp.InstantiatedRamp = &portableRamp(e);
    ramp.remainingRamp = Ramps;
    // Needs the handle that propButton filled above; the printed number and `remainingRamp` come
    // from the same constant, so they start out equal.
    ramp.RampCounterText->setText(std::to_string(Ramps));

    auto& jump = props.addComponent<game::CarJump>();
    engine::Button& jumpBtn =
        propButton(driving, "jumpButton", "JUMP", "counterText", 210, jump.counterText);
    kit::bindPress(jumpBtn, jump, &game::CarJump::Jump);
    jump.jumpButton = &jumpBtn.gameObject();
    jump.remainingJump = Jumps;
    jump.counterText->setText(std::to_string(Jumps));

    // The spring jumper lives on the driving screen, so it is shown with it; it binds its own
    // button when it starts.
    GameObject& springRoot = engine::makeGroup(driving, "SpringJumper");
    auto& spring = springRoot.addComponent<game::SpringJumper>();
    engine::Button& springBtn = propButton(driving, "springJumpButton", "SPRING", "jumpCounterText",
                                           380, spring.jumpCounterText);
    spring.springJumpButton = &springBtn;
    spring.jumpForce = SpringForce;
    // Takes the camera the controller holds now; one set later would not reach the spring.
    spring.PlayerCam = gp.vehCamera;
}

}  // namespace

void buildDrivingHud(engine::Engine& e, engine::Canvas& hud, game::GamePlay& gp) {
    // Without the driving controls there is nothing to attach to, so the whole HUD, props and
    // radio included, is left out.
    if (!gp.vehCanvas) return;
    GameObject& driving = gp.vehCanvas->gameObject();
    auto& ui = driving.addComponent<game::UiUpdate>();
    // The names must match those given when the gauge is built. A label that isn't found leaves
    // its field unset, and building goes on.
    if (GameObject* speed = driving.find("txtSpeed"))
        ui.txtSpeed = speed->getComponent<engine::TextLabel>();
    if (GameObject* gear = driving.find("txtGear"))
        ui.txtGear = gear->getComponent<engine::TextLabel>();
    ui.defaultColor = {0.55f, 0.57f, 0.62f, 1};
    ui.speedColor = Paper;
    ui.fuelFillAmount = &gaugeBar(driving, "fuelFillAmount", "FUEL", 230, Fuel);
    ui.damageFillAmount = &gaugeBar(driving, "damageFillAmount", "HEALTH", 196, Health);
    // Set by buildGamePlayHud, which therefore has to run before this.
    ui.exitBtn = gp.exitBtnUi;
    // A bit mask, not a layer number: layer 8 becomes 1 << 8 = 256.
    ui.carRayhitLayer = 1u << PhysicsLayers::Ground;
    ui.carRaycatDistance = GroundProbe;
    ui.bgAirtime = &airLabel(driving, "bgAirtime", "txtcarAirTime", 0, ui.txtcarAirTime);
    ui.bgdistance = &airLabel(driving, "bgdistance", "txtcarAirDistance", 90, ui.txtcarAirDistance);

    // The warnings go on the HUD canvas rather than the driving screen, and UiUpdate gets the
    // card's cover.
    const kit::Card fuel = kit::card(hud, {.name = "fuelWarning",
                                           .title = "OUT OF FUEL",
                                           .text = "The tank is nearly empty. Refuel to drive on.",
                                           .size = {1000, 520}});
    kit::cardButtons(fuel, gp, FuelButtons);
    ui.fuelWarning = fuel.cover;
    const kit::Card damage =
        kit::card(hud, {.name = "damageWarning",
                        .title = "CAR WRECKED",
                        .text = "The car is about to fall apart. Repair it to drive on.",
                        .size = {1000, 520}});
    kit::cardButtons(damage, gp, DamageButtons);
    ui.damageWarning = damage.cover;

    stuntProps(e, driving, gp);
    buildRadio(driving);
}

}  // namespace scenes
