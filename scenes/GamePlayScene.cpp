#include "scenes/GamePlayScene.h"

#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "game/gameplay/GamePlay.h"
#include "packages/character/FollowCamera.h"
#include "packages/character/StickInput.h"
#include "packages/traffic/TrafficRegistry.h"
#include "packages/traffic/TrafficSpawner.h"
#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/DrivingUi.h"
#include "packages/vehicle/PedalButton.h"
#include "scenes/GamePlayRoam.h"
#include "scenes/city/CityBuilder.h"
#include "scenes/city/CityPlan.h"
#include "scenes/content/GamePlayTemplates.h"
#include "scenes/content/Palette.h"
#include "scenes/content/PhysicsLayers.h"

namespace scenes {

namespace {

using namespace palette;
using engine::Anchor;
using engine::Color;
using engine::GameObject;
using engine::Quat;
using engine::UiPlace;
using engine::Vec2;
using engine::Vec3;

constexpr Color Swap{0.20f, 0.50f, 0.90f};
constexpr Color Warn{0.80f, 0.15f, 0.12f, 0.9f};

// The camera both modes start from: behind and above the start, looking at it.
engine::Camera& camera(GameObject& o, const CitySpot& look) {
    const Vec3 from = look.position - look.forward * 5 + Vec3{0, 2.5f, 0};
    o.transform().setPosition(from);
    o.transform().lookAt(look.position + Vec3{0, 1.2f, 0});
    auto& cam = o.addComponent<engine::Camera>();
    cam.setFarClipPlane(350);
    cam.setClearColor(Color(0.55f, 0.72f, 0.90f));
    return cam;
}

engine::Button& actionButton(GameObject& parent, std::string name, std::string text, float offsetY,
                             Color colour) {
    engine::Button& b = engine::makeButton(parent, std::move(name),
                                           UiPlace::at(Anchor::Right, {260, 120}, {-60, offsetY}),
                                           std::move(text), {}, colour);
    engine::TextLabel& label = *engine::buttonLabel(b);
    label.setColor(Paper);
    label.setFontSize(44);
    label.setBold(true);
    b.gameObject().setActive(false);
    return b;
}

GameObject& warning(engine::Canvas& canvas, std::string name, std::string text) {
    engine::Image& box = engine::makePanel(canvas, std::move(name),
                                           UiPlace::at(Anchor::Top, {980, 110}, {0, -180}), Warn);
    // A notice, not a wall: touches go through to the controls beneath.
    box.setRaycastTarget(false);
    engine::makeLabel(box, "Text", UiPlace::fill(), std::move(text), 40, Paper);
    box.gameObject().setActive(false);
    return box.gameObject();
}

struct Hud {
    GameObject* panelGameplay = nullptr;
    engine::TextLabel* coins = nullptr;
    engine::Button* drive = nullptr;
    engine::Button* exit = nullptr;
    engine::Button* swap = nullptr;
    GameObject* warringExit = nullptr;
    GameObject* warringSwitch = nullptr;
    GameObject* objective = nullptr;
    engine::Button* objectiveOk = nullptr;
};

Hud buildHud(engine::Engine& e) {
    Hud hud;
    engine::Canvas& canvas = engine::makeCanvas(e, "Canvas", 10);

    GameObject& panel = engine::makeGroup(canvas, "panelGameplay");
    hud.panelGameplay = &panel;
    engine::Image& purse = engine::makePanel(
        panel, "CoinsBox", UiPlace::at(Anchor::TopRight, {320, 90}, {-30, -30}), Shade);
    engine::makeImage(purse, "CoinIcon", UiPlace::at(Anchor::Left, {64, 64}, {44, 0}), "coin",
                      Gold);
    hud.coins =
        &engine::makeLabel(purse, "txtCoinsCount", UiPlace::stretch(90, 20, 0, 0), "0", 44, Paper);
    hud.coins->setAlignment(engine::TextAlign::MiddleRight);
    hud.coins->setBold(true);

    hud.drive = &actionButton(panel, "driveBtnUi", "DRIVE", 0, Go);
    hud.exit = &actionButton(panel, "exitBtnUi", "EXIT", 150, Stop);
    hud.swap = &actionButton(panel, "switchBtnUi", "SWITCH", -150, Swap);

    hud.warringExit = &warning(canvas, "warringExit", "No room to get out here");
    hud.warringSwitch = &warning(canvas, "warringSwitch", "You can't switch cars right now");

    // The objective pop-up covers the HUD until the player dismisses it.
    engine::Image& cover = engine::makePanel(canvas, "ObjectivePanel", UiPlace::fill(), Shade);
    hud.objective = &cover.gameObject();
    engine::Image& card = engine::makePanel(cover, "Card", UiPlace::centered({1100, 620}), Paper);
    engine::makeLabel(card, "Title", UiPlace::at(Anchor::Top, {1000, 110}, {0, -40}),
                      "<b>FREE ROAM</b>", 72, Ink);
    engine::makeLabel(card, "txtObjective", UiPlace::stretch(80, 80, 170, 200),
                      "Explore the city on foot with your dog. Walk up to any parked car and "
                      "press DRIVE to take it; press EXIT to get out, or SWITCH while touching "
                      "another parked car to jump straight into it.",
                      38, Ink);
    hud.objectiveOk =
        &engine::makeButton(card, "Btn_HideObjective",
                            UiPlace::at(Anchor::Bottom, {420, 120}, {0, 50}), "LET'S GO", {}, Go);
    engine::buttonLabel(*hud.objectiveOk)->setColor(Paper);
    return hud;
}

// The pedal and steering buttons of the button scheme, held by a finger, the mouse or the key
// the key map ties to each name.
void buildPedals(GameObject& group) {
    using vehicle::TouchControlKind;
    struct Pedal {
        const char* name;
        const char* label;
        TouchControlKind kind;
        UiPlace place;
    };
    const Pedal pedals[] = {
        {"SteerLeft", "<", TouchControlKind::SteerLeft,
         UiPlace::at(Anchor::BottomLeft, {170, 170}, {40, 40})},
        {"SteerRight", ">", TouchControlKind::SteerRight,
         UiPlace::at(Anchor::BottomLeft, {170, 170}, {230, 40})},
        {"EBrake", "HAND", TouchControlKind::Handbrake,
         UiPlace::at(Anchor::BottomLeft, {150, 110}, {420, 40})},
        {"Throttle", "GAS", TouchControlKind::Throttle,
         UiPlace::at(Anchor::BottomRight, {140, 200}, {-40, 40})},
        {"Brake", "BRAKE", TouchControlKind::Brake,
         UiPlace::at(Anchor::BottomRight, {140, 140}, {-190, 40})},
        {"Nitro", "NITRO", TouchControlKind::Nitro,
         UiPlace::at(Anchor::BottomRight, {140, 110}, {-40, 260})},
    };
    for (const Pedal& p : pedals) {
        engine::Button& b = engine::makeButton(group, p.name, p.place, p.label, {}, Shade);
        engine::buttonLabel(b)->setColor(Paper);
        b.gameObject().addComponent<vehicle::PedalButton>(p.kind);
    }
}

// The driving screen: one group per control scheme and the speed and gear read-outs.
vehicle::DrivingUi& buildDrivingUi(engine::Engine& e) {
    engine::Canvas& canvas = engine::makeCanvas(e, "vehCanvas", 5);
    for (const char* scheme : {"Buttons", "Tilt", "SteeringWheel", "Joystick"}) {
        GameObject& group = engine::makeGroup(canvas, scheme);
        if (std::string_view(scheme) == "Buttons") buildPedals(group);
    }
    // The read-outs sit straight under the canvas, where the driving UI looks for them.
    const Vec2 gaugeAt{-330, 40};
    engine::Image& gauge = engine::makePanel(
        canvas, "Gauge", UiPlace::at(Anchor::BottomRight, {300, 150}, gaugeAt), Shade);
    gauge.setRaycastTarget(false);
    engine::TextLabel& speed = engine::makeLabel(
        canvas, "Speed", UiPlace::at(Anchor::BottomRight, {210, 90}, gaugeAt + Vec2{-90, 55}), "0",
        64, Paper);
    speed.setBold(true);
    engine::makeLabel(canvas, "Unit",
                      UiPlace::at(Anchor::BottomRight, {210, 50}, gaugeAt + Vec2{-90, 5}), "km/h",
                      28, Paper);
    engine::makeLabel(canvas, "Gear", UiPlace::at(Anchor::BottomRight, {90, 150}, gaugeAt), "N", 64,
                      Gold);
    return canvas.gameObject().addComponent<vehicle::DrivingUi>();
}

// The on-foot controls: the stick on the left half of the screen.
engine::Canvas& buildFootControls(engine::Engine& e) {
    engine::Canvas& canvas = engine::makeCanvas(e, "playerCanvas", 5);
    engine::Image& pad = engine::makeImage(canvas, "FootStick",
                                           UiPlace::at(Anchor::BottomLeft, {320, 320}, {60, 60}),
                                           "stick_base", Color(1, 1, 1, 0.35f));
    engine::makeImage(pad, "Knob", UiPlace::centered({130, 130}), "stick_knob",
                      Color(1, 1, 1, 0.7f))
        .setRaycastTarget(false);
    pad.gameObject().addComponent<character::StickInput>();
    return canvas;
}

void buildTraffic(engine::Engine& e, const CityPlan& plan, game::GamePlay& gp) {
    GameObject& manager = e.createObject("TrafficManager");
    for (std::size_t i = 0; i < plan.lanes.size(); ++i) {
        GameObject& lane = e.createObject("Lane_" + std::to_string(i), &manager);
        const auto& points = plan.lanes[i].points;
        for (std::size_t k = 0; k < points.size(); ++k)
            e.createObject("Waypoint_" + std::to_string(k), &lane)
                .transform()
                .setPosition(points[k]);
    }
    auto& registry = manager.addComponent<traffic::TrafficRegistry>();
    registry.lanes = plan.lanes;
    GameObject& spawnerObject = e.createObject("TrafficSpawner", &manager);
    auto& spawner = spawnerObject.addComponent<traffic::TrafficSpawner>();
    spawner.carPrefabs = GamePlayTemplates::trafficFleet();
    gp.trafficSpawner = &spawner;
    gp.trafficManager = &registry;
}

}  // namespace

void buildGamePlayScene(engine::Scene& scene) {
    engine::Engine& e = scene.engine();
    PhysicsLayers::apply(engine::Physics3D::of(e));
    const CityPlan plan = CityPlan::standard();
    const CityObjects city = CityBuilder::build(e, plan);

    GameObject& controller = scene.createObject("GamePlay");
    auto& gp = controller.addComponent<game::GamePlay>();
    gp.env = city.root;
    gp.staticProps = city.staticProps;
    gp.unstaticProps = city.unstaticProps;
    gp.maxbosterCount = 2;

    gp.cars = GamePlayTemplates::drivableCars();
    gp.dummyCars = GamePlayTemplates::parkedCars();
    gp.carControllers = GamePlayTemplates::characters();
    gp.dogControllers = GamePlayTemplates::dogs();

    GameObject& spawnPoints = scene.createObject("CarSpawnPoints");
    for (std::size_t i = 0; i < plan.parking.size(); ++i) {
        GameObject& at = e.createObject("carPos_" + std::to_string(i), &spawnPoints);
        at.transform().setPositionAndRotation(plan.parking[i].position,
                                              Quat::lookRotation(plan.parking[i].forward));
        gp.carPos.emplace_back(&at);
    }
    gp.carPar = &scene.createObject("ParkedCars");
    GameObject& start = scene.createObject("playerPos");
    start.transform().setPositionAndRotation(plan.playerStart.position,
                                             Quat::lookRotation(plan.playerStart.forward));
    gp.playerPos = &start;

    GameObject& carCam = scene.createObject("vehCamera");
    engine::Camera& carView = camera(carCam, plan.playerStart);
    gp.vehCamera = &carCam.addComponent<vehicle::ChaseCamera>();
    gp.carCamera_Traffic = &carView;
    gp.waterEffect_Car_Camera = &carView;

    GameObject& footCam = scene.createObject("playerCamera");
    footCam.setTag("MainCamera");
    engine::Camera& footView = camera(footCam, plan.playerStart);
    gp.playerCamera = &footCam.addComponent<character::FollowCamera>();
    gp.playerCamera_Traffic = &footView;
    gp.waterEffect_Player_Camera = &footView;

    buildTraffic(e, plan, gp);

    gp.vehCanvas = &buildDrivingUi(e);
    gp.playerCanvas = &buildFootControls(e);
    const Hud hud = buildHud(e);
    gp.panelGameplay = hud.panelGameplay;
    gp.txtCoinsCount = hud.coins;
    gp.driveBtnUi = hud.drive;
    gp.exitBtnUi = hud.exit;
    gp.switchBtnUi = hud.swap;
    gp.warringExit = hud.warringExit;
    gp.warringSwitch = hud.warringSwitch;
    gp.ObjectivePanel = hud.objective;

    const engine::Handle<game::GamePlay> self(&gp);
    hud.drive->onClick.add([self] {
        if (self) self->_DriveCar();
    });
    hud.exit->onClick.add([self] {
        if (self) self->_ExitCar();
    });
    hud.swap->onClick.add([self] {
        if (self) self->SwitchCar();
    });
    hud.objectiveOk->onClick.add([self] {
        if (self) self->HideObjectivePanel();
    });

    buildGamePlayRoam(e, plan, city, gp);
}

}  // namespace scenes
