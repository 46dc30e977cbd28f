/*
 * Builds two separate touch screens, one for driving and one for walking, and stores them in the
 * controller so that other code can reach them. Buttons that act once are bound to controller
 * methods, while the pedals carry a component that knows which control they work. The driving
 * screen has to exist before the driving HUD is built, because that code starts from
 * `gp.vehCanvas` and finds the speed and gear labels by name.
 */
#include "scenes/gameplay/GamePlayControls.h"

#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "game/gameplay/DriveControlButton.h"
#include "game/gameplay/GamePlay.h"
#include "packages/character/StickInput.h"
#include "packages/vehicle/DrivingUi.h"
#include "scenes/kit/Button.h"
#include "scenes/kit/Press.h"
#include "scenes/kit/Screen.h"
#include "scenes/kit/Style.h"

namespace scenes {

namespace {

using namespace palette;
using engine::Anchor;
using engine::Color;
using engine::GameObject;
using engine::UiPlace;
using engine::Vec2;
using kit::Tone;

constexpr Color Boost{0.15f, 0.55f, 0.95f};

// Where the driving controls sit on the 1920x1080 canvas, thumbs' reach from the bottom
// corners: steering and the handbrake on the left; throttle, brake, nitro and boost on the
// right; the gauge between them at the bottom middle, clear of both thumbs.
struct Pedal {
    const char* name;
    const char* label;
    vehicle::TouchControlKind kind;
    UiPlace place;
};
using K = vehicle::TouchControlKind;
// Offsets run from the anchored corner to the button's nearest edge, and neighbours keep 30 units
// apart. SteerLeft covers 40 to 210 and SteerRight starts at 240; Throttle ends 240 up and Nitro
// starts at 270.
const Pedal Pedals[] = {
    {"SteerLeft", "<", K::SteerLeft, UiPlace::at(Anchor::BottomLeft, {170, 170}, {40, 40})},
    {"SteerRight", ">", K::SteerRight, UiPlace::at(Anchor::BottomLeft, {170, 170}, {240, 40})},
    {"EBrake", "HAND", K::Handbrake, UiPlace::at(Anchor::BottomLeft, {150, 110}, {440, 40})},
    {"Throttle", "GAS", K::Throttle, UiPlace::at(Anchor::BottomRight, {150, 200}, {-40, 40})},
    {"Brake", "BRAKE", K::Brake, UiPlace::at(Anchor::BottomRight, {150, 140}, {-220, 40})},
    {"Nitro", "NITRO", K::Nitro, UiPlace::at(Anchor::BottomRight, {150, 110}, {-40, 270})},
};
// Sits above the brake, which ends 180 up, and left of Nitro, with the same 30-unit gaps.
constexpr UiPlace BoostPlace = UiPlace::at(Anchor::BottomRight, {150, 150}, {-220, 210});
// Starts at 180 to leave room for the HUD's pause button, which covers 30 to 150 in the same
// corner.
constexpr UiPlace ResetPlace = UiPlace::at(Anchor::TopLeft, {200, 110}, {180, -30});
constexpr Vec2 GaugeSize{300, 150};
constexpr Vec2 GaugeAt{0, 40};

// Held by a finger, the mouse or the key the key map ties to each name.
void pedals(GameObject& group) {
    for (const Pedal& p : Pedals) {
        engine::Button& b = kit::button(group, {p.name, p.label, Tone::Dark}, p.place);
        // The control kind travels with the button, so a new pedal needs just a new row in the
        // table.
        b.gameObject().addComponent<game::DriveControlButton>(p.kind);
    }
}

// The read-outs sit straight under the canvas, where the driving UI looks for them.
void gauge(engine::Canvas& canvas) {
    engine::Image& back =
        engine::makePanel(canvas, "Gauge", UiPlace::at(Anchor::Bottom, GaugeSize, GaugeAt), Shade);
    back.setRaycastTarget(false);
    // Bottom-anchored offsets count from the middle of the screen, so the left edge is 0 - 150 =
    // -150. Speed is then centred at -50 and covers -150 to 50; gear is centred at 100 and covers
    // 50 to 150, so the two meet without overlapping.
    const float left = GaugeAt.x - GaugeSize.x / 2;
    engine::TextLabel& speed = engine::makeLabel(
        canvas, "txtSpeed", UiPlace::at(Anchor::Bottom, {200, 90}, {left + 100, GaugeAt.y + 55}),
        "0", 64, Paper);
    speed.setBold(true);
    engine::makeLabel(canvas, "Unit",
                      UiPlace::at(Anchor::Bottom, {200, 50}, {left + 100, GaugeAt.y + 5}), "km/h",
                      kit::CaptionSize, Paper);
    engine::makeLabel(canvas, "txtGear",
                      UiPlace::at(Anchor::Bottom, {100, 150}, {left + 250, GaugeAt.y}), "N", 64,
                      Gold);
}

void boostAndReset(vehicle::DrivingUi& driving, game::GamePlay& gp) {
    // The button's own label stays empty because caption and count need different sizes; both are
    // added as children instead.
    engine::Button& boost = engine::makeButton(driving, "boosterBtn", BoostPlace, "", {}, Boost);
    engine::makeLabel(boost, "Caption", UiPlace::at(Anchor::Top, {150, 44}, {0, -10}),
                      "<b>BOOST</b>", kit::CaptionSize, Paper);
    gp.txtBoostCount = &engine::makeLabel(
        boost, "txtBoostCount", UiPlace::at(Anchor::Bottom, {150, 90}, {0, 10}), "2", 60, Paper);
    gp.txtBoostCount->setBold(true);
    kit::bindPress(boost, gp, &game::GamePlay::ApplyBoster);
    gp.boosterBtn = &boost;

    engine::Button& reset = kit::button(driving, {"resetBtn", "RESET", Tone::Calm}, ResetPlace);
    kit::bindPress(reset, gp, &game::GamePlay::Btn_RestPosition);
    gp.resetBtn = &reset;
}

}  // namespace

void buildDrivingControls(engine::Engine& e, game::GamePlay& gp) {
    engine::Canvas& canvas = kit::playCanvas(e, "vehCanvas", 5);
    for (const char* scheme : {"Buttons", "Tilt", "SteeringWheel", "Joystick"}) {
        GameObject& group = engine::makeGroup(canvas, scheme);
        // The string_view compares the text; `==` on two plain char pointers would compare
        // addresses.
        if (std::string_view(scheme) == "Buttons") pedals(group);
    }
    gauge(canvas);
    // Added to the canvas's own object once the groups and read-outs exist, so a search from the
    // DrivingUi's object finds them.
    auto& driving = canvas.gameObject().addComponent<vehicle::DrivingUi>();
    gp.vehCanvas = &driving;
    boostAndReset(driving, gp);
}

void buildFootControls(engine::Engine& e, game::GamePlay& gp) {
    engine::Canvas& canvas = kit::playCanvas(e, "playerCanvas", 5);
    engine::Image& pad = engine::makeImage(canvas, "FootStick",
                                           UiPlace::at(Anchor::BottomLeft, {320, 320}, {60, 60}),
                                           "stick_base", Color(1, 1, 1, 0.35f));
    // The knob ignores touches, so a finger landing on it still reaches the pad beneath, which
    // holds the stick input.
    engine::makeImage(pad, "Knob", UiPlace::centered({130, 130}), "stick_knob",
                      Color(1, 1, 1, 0.7f))
        .setRaycastTarget(false);
    pad.gameObject().addComponent<character::StickInput>();
    gp.playerCanvas = &canvas;

    engine::Button& ball = kit::button(canvas, {"Btn_BallThrow", "BALL", Tone::Accent},
                                       UiPlace::at(Anchor::BottomRight, {220, 130}, {-40, 40}));
    kit::bindPress(ball, gp, &game::GamePlay::Btn_BallThrow);
}

}  // namespace scenes
