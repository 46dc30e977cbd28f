/*
 * Fills a driving level that is already laid out with things to touch, camera effects and screens,
 * and hands pointers to them to the game::GamePlay object. The world steps take positions from the
 * CityPlan and tag coins, barriers, ramp volumes and water with a TriggerType. The later steps
 * read cameras, canvases and dog templates from gp and write new objects back. gp must hold those
 * before buildGamePlayRoam runs, because a null camera or canvas skips the parts that need it.
 */
#include "scenes/GamePlayRoam.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorClamp.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RadialBlur.h"
#include "engine/render/Shape.h"
#include "engine/render/Spin.h"
#include "engine/render/WaterRipple.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/Loading.h"
#include "game/gameplay/EnvBrakeAble.h"
#include "game/gameplay/GamePlay.h"
#include "game/gameplay/dogController.h"
#include "game/missions/CoinsManager.h"
#include "game/missions/TriggerEvnetSender.h"
#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/DrivingUi.h"
#include "scenes/BuildList.h"
#include "scenes/LoadingPanel.h"
#include "scenes/city/CityBuilder.h"
#include "scenes/city/CityPlan.h"
#include "scenes/content/CarCatalog.h"
#include "scenes/content/Palette.h"
#include "scenes/content/PhysicsLayers.h"

namespace scenes {

namespace {

using namespace palette;
using engine::Anchor;
using engine::Color;
using engine::GameObject;
using engine::Quat;
using engine::ShapeKind;
using engine::UiPlace;
using engine::Vec3;
using game::TriggerType;

constexpr Color Concrete{0.62f, 0.62f, 0.60f};
constexpr Color Hazard{0.85f, 0.20f, 0.15f};
constexpr Color Barrel{0.20f, 0.35f, 0.75f};
constexpr Color Boost{0.15f, 0.55f, 0.95f};
constexpr Color Calm{0.35f, 0.38f, 0.45f};

// Scene values of the in-level actions.
constexpr float BoostCameraDistance = 10;
constexpr int HitDamage = 10;
// Every third street segment, starting from the first, carries a trail of coins.
constexpr int CoinsPerTrail = 3;
constexpr float CoinSpacing = 6;

// Places the object after it has its parent, by scene position, so callers can pass CityPlan
// coordinates whatever the parent's own place.
GameObject& object(engine::Engine& e, std::string name, Vec3 at, GameObject* parent) {
    GameObject& o = e.createObject(std::move(name), parent);
    o.transform().setPosition(at);
    return o;
}

game::TriggerEvnetSender& sender(GameObject& o, TriggerType type) {
    auto& s = o.addComponent<game::TriggerEvnetSender>();
    s.triggerType = type;
    return s;
}

// center is relative to the object. Pieces that stand on something pass half their height as its
// y: a 0.9 high barrel has its centre at 0.45 and spans 0 to 0.9. The water passes zero, because
// its object already sits at mid depth.
engine::BoxCollider& box(GameObject& o, Vec3 size, Vec3 center, bool trigger) {
    auto& b = o.addComponent<engine::BoxCollider>();
    b.setSize(size);
    b.setCenter(center);
    b.setTrigger(trigger);
    return b;
}

// ---- The world

// A coin stands on its edge, facing along the street, at a car's height.
void coin(engine::Engine& e, GameObject& parent, int n, Vec3 at, Vec3 along) {
    GameObject& o = object(e, "Coin_" + std::to_string(n), at, &parent);
    o.setLayer(PhysicsLayers::Pickups);
    // Turns the object's z axis along the street, so the trigger is 2.4 across the lane and 1.2
    // along it in both street directions.
    o.transform().setRotation(Quat::lookRotation(along));
    box(o, {2.4f, 2.2f, 1.2f}, {0, 1.1f, 0}, true);
    sender(o, TriggerType::Coin);
    // The visible disc is a child, so its spin leaves the trigger on the parent still. A
    // cylinder's axis is y; the 90 degree turn about x lays it along the street.
    GameObject& face = e.createObject("Face", &o);
    face.transform().setLocalPosition({0, 1.1f, 0});
    face.transform().setLocalRotation(Quat::euler(90, 0, 0));
    face.addComponent<engine::Shape>(ShapeKind::Cylinder, Vec3{1.1f, 0.16f, 1.1f}, Gold);
    face.addComponent<engine::Spin>(Vec3{0, 1, 0}, 120.0f);
}

// Trails in the middle of street segments, on the lane of the traffic that keeps right.
void coins(engine::Engine& e, const CityPlan& p) {
    GameObject& root = e.createObject("Coins");
    int n = 0;
    // A row of blocks has one more street line than it has blocks, hence <= here and < for the
    // segments.
    for (int k = 0; k <= CityPlan::Blocks; ++k)
        for (int s = 0; s < CityPlan::Blocks; ++s)
            for (int axis = 0; axis < 2; ++axis) {
                // At k = 0, s = 0 the street along x (axis 0) gives 0 and gets coins, while the
                // one along z gives 1 and is skipped. Adding axis keeps the two directions from
                // both carrying a trail at the same k and s.
                if ((k + s + axis) % 3 != 0) continue;
                const float line = p.streetLine(k);
                const float mid = (s + 0.5f) * p.pitch;
                const float lane = (k % 2 == 0 ? 1.0f : -1.0f) * p.laneOffset;
                const Vec3 along = axis == 0 ? Vec3{1, 0, 0} : Vec3{0, 0, 1};
                for (int i = 0; i < CoinsPerTrail; ++i) {
                    // Centres the trail on the segment: three coins 6 apart get offsets of -6, 0
                    // and 6. Dividing by 2.0f keeps the half step an even count would need.
                    const float t = mid + (i - (CoinsPerTrail - 1) / 2.0f) * CoinSpacing;
                    const Vec3 at = axis == 0 ? Vec3{t, 0, line + lane} : Vec3{line + lane, 0, t};
                    coin(e, root, n++, at, along);
                }
            }
}

// Concrete barriers that cost the car a hit, in the car park and on the quay: off the lanes,
// so traffic never stops for them.
void obstacles(engine::Engine& e, const CityPlan& p) {
    GameObject& root = e.createObject("Obstacles");
    // There may be no such block; the four car-park barriers are then left out and the three on
    // the quay are numbered from 0 instead of 4.
    const CityBlock* lot = p.blockAt(0, 0);
    std::vector<Vec3> spots;
    if (lot)
        for (int i = 0; i < 4; ++i) spots.push_back(lot->center + Vec3{-20.0f + 14.0f * i, 0, 22});
    for (int i = 0; i < 3; ++i) spots.push_back({140.0f + 30.0f * i, p.kerbHeight, -28});
    int n = 0;
    for (const Vec3& at : spots) {
        GameObject& o = object(e, "Barrier_" + std::to_string(n++), at, &root);
        o.setLayer(PhysicsLayers::Default);
        const Vec3 size{3, 1, 0.8f};
        box(o, size, {0, size.y / 2, 0}, false);
        sender(o, TriggerType::DamageCar);
        GameObject& looks = e.createObject("Shape", &o);
        looks.transform().setLocalPosition({0, size.y / 2, 0});
        looks.addComponent<engine::Shape>(ShapeKind::Box, size, Concrete);
        // The stripe is 0.02 longer and deeper than the barrier, so its faces stand 0.01 proud
        // instead of flickering against the concrete.
        GameObject& stripe = e.createObject("Stripe", &o);
        stripe.transform().setLocalPosition({0, size.y * 0.8f, 0});
        stripe.addComponent<engine::Shape>(ShapeKind::Box, Vec3{3.02f, 0.15f, 0.82f}, Hazard);
    }
}

// Barrels along the quay that cars knock over and that vanish soon after.
void barrels(engine::Engine& e, const CityPlan& p, const CityObjects& city) {
    // With no city root there is no group to search, and the barrels are made without a parent.
    GameObject* parent = city.root ? city.root->find("Breakables") : nullptr;
    for (int i = 0; i < 6; ++i) {
        const Vec3 foot{150.0f + 8.0f * i, p.kerbHeight, -22};
        GameObject& o = object(e, "Barrel_" + std::to_string(i), foot, parent);
        // The body is what lets a barrel move when hit. Its mass of 15 is small against the
        // default car's 1350.
        o.addComponent<engine::Rigidbody>().setMass(15);
        box(o, {0.6f, 0.9f, 0.6f}, {0, 0.45f, 0}, false);
        o.addComponent<game::EnvBrakeAble>();
        GameObject& looks = e.createObject("Shape", &o);
        looks.transform().setLocalPosition({0, 0.45f, 0});
        looks.addComponent<engine::Shape>(ShapeKind::Cylinder, Vec3{0.6f, 0.9f, 0.6f}, Barrel);
    }
}

// A thin volume standing across the lip of each ramp the car takes off from.
void stuntVolumes(engine::Engine& e, const CityPlan& p) {
    GameObject& root = e.createObject("StuntVolumes");
    std::vector<const CityRamp*> ramps;
    for (const CityRamp& r : p.ramps) ramps.push_back(&r);
    // The plan keeps this ramp apart from p.ramps, so it is added here to get the same volume. The
    // pointers refer into the plan, which outlives this local list.
    ramps.push_back(&p.jumpTakeoff);
    for (const CityRamp* r : ramps) {
        GameObject& o = object(e, "StuntCamera_" + r->name, r->lip(), &root);
        o.setLayer(PhysicsLayers::Pickups);
        o.transform().setRotation(Quat::lookRotation(r->forward));
        // Reaches half a unit past the ramp on each side and 4 up from the lip, so a car leaving
        // near an edge or already rising still crosses it.
        box(o, {r->width + 1, 4, 1.5f}, {0, 2, 0}, true);
        sender(o, TriggerType::StuntCamera);
    }
}

// The harbour's water, from its surface down: a car or character that falls in is lost.
void water(engine::Engine& e, const CityPlan& p, const CityObjects& city) {
    const float depth = 3;
    // Centred half the depth below the surface to put the top face at waterSurface: a surface at
    // -1 gives a centre of -2.5 and a span of -4 to -1.
    GameObject& o =
        object(e, "WaterVolume", {p.water.center.x, p.waterSurface - depth / 2, p.water.center.z},
               city.harbour);
    o.setLayer(PhysicsLayers::Water);
    box(o, {p.water.size.x, depth, p.water.size.z}, {}, true);
    sender(o, TriggerType::LoseGame);
}

// ---- The dog

engine::Prefab ball() {
    // The template holds a builder, not a ball, so each run makes a separate object. The radius of
    // 0.12 is half the shape's 0.24; change both together.
    return {"Ball", [](GameObject& o) {
                o.setLayer(PhysicsLayers::Dog);
                auto& body = o.addComponent<engine::Rigidbody>();
                body.setMass(0.8f);
                body.setDrag(0.4f);
                body.setAngularDrag(1.5f);
                o.addComponent<engine::SphereCollider>().setRadius(0.12f);
                o.addComponent<engine::Shape>(ShapeKind::Sphere, Vec3{0.24f, 0.24f, 0.24f},
                                              Color(0.80f, 0.95f, 0.20f));
            }};
}

// The dog templates with their scene values: the animator, the bark and the ball.
void dogs(game::GamePlay& gp) {
    for (engine::Prefab& dog : gp.dogControllers) {
        // Copies the old builder so that the new one can run it first; capturing dog by reference
        // would make the builder call itself without end. Calling dogs() twice would wrap twice
        // and add a second audio source.
        auto build = dog.build;
        dog.build = [build](GameObject& o) {
            build(o);
            auto* d = o.getComponent<game::dogController>();
            if (!d) return;
            d->dogAnimator = o.getComponent<engine::Animator>();
            auto& bark = o.addComponent<engine::AudioSource>();
            // The phase is 520t - 900t*t, so the pitch is its slope, 520 - 1800t: 520 Hz at the
            // start, 70 Hz at 0.25 s. The factor 1 - 4t reaches 0 just there; in a longer clip it
            // would turn negative and the sound would swell again.
            bark.setClip(engine::AudioClip::generate("bark", 0.25f, 22050, [](double t) {
                // A falling yelp that dies away over its quarter second.
                return static_cast<float>(0.5 * std::sin(2 * engine::Pi * (520 - 900 * t) * t) *
                                          (1 - 4 * t));
            }));
            d->dogSound = &bark;
            d->ballTemplate = ball();
        };
    }
}

// ---- Effects on the cameras

void effects(engine::Engine& e, game::GamePlay& gp) {
    if (gp.vehCamera) {
        GameObject& cam = gp.vehCamera->gameObject();
        auto& blur = cam.addComponent<engine::RadialBlur>();
        blur.setStrength(0.35f);
        blur.setEnabled(false);
        gp.blurEffect = &blur;

        // Both particle objects are children of the camera, so they follow the view. The wind is
        // held back by its inactive object, the burst by having looping and play-on-awake off.
        GameObject& wind = e.createObject("windEffect", &cam);
        wind.transform().setLocalPosition({0, 0, 3});
        gp.windEffect = &wind.addComponent<engine::ParticleSystem>();
        wind.setActive(false);

        GameObject& burst = e.createObject("parCoinsCollect", &cam);
        burst.transform().setLocalPosition({0, -0.5f, 4});
        auto& fx = burst.addComponent<engine::ParticleSystem>();
        fx.setLoop(false);
        fx.setPlayOnAwake(false);
        fx.setDuration(0.8f);
        gp.parCoinsCollect.emplace_back(&fx);
    }
    // Both handles may name one camera, or one that already has these effects; the checks then
    // keep the existing component and its settings instead of adding a second.
    for (engine::Camera* cam :
         {gp.waterEffect_Car_Camera.get(), gp.waterEffect_Player_Camera.get()}) {
        if (!cam) continue;
        GameObject& o = cam->gameObject();
        if (!o.getComponent<engine::WaterRipple>())
            o.addComponent<engine::WaterRipple>().setEnabled(false);
        if (!o.getComponent<engine::ColorClamp>()) {
            auto& tint = o.addComponent<engine::ColorClamp>();
            tint.setRange({0.0f, 0.10f, 0.25f, 1}, {0.35f, 0.60f, 0.85f, 1});
            tint.setEnabled(false);
        }
    }
}

// ---- The screens

engine::Button& button(engine::UiParent parent, std::string name, const UiPlace& place,
                       std::string text, Color colour) {
    engine::Button& b =
        engine::makeButton(parent, std::move(name), place, std::move(text), {}, colour);
    // Relies on makeButton having given the button a label, since the pointer is dereferenced
    // here.
    engine::TextLabel& label = *engine::buttonLabel(b);
    label.setColor(Paper);
    label.setFontSize(40);
    label.setBold(true);
    return b;
}

// A covering panel with a card, a title, a line of text and its buttons in a row.
struct Card {
    // The covering sheet, which is the object to show or hide. The card is its child, so buttons
    // put on the card come and go with it.
    GameObject* panel = nullptr;
    GameObject* card = nullptr;
};

Card card(GameObject& canvas, std::string name, std::string title, std::string text) {
    engine::Image& cover = engine::makePanel(canvas, std::move(name), UiPlace::fill(), Shade);
    engine::Image& c = engine::makePanel(cover, "Card", UiPlace::centered({1000, 560}), Paper);
    engine::makeLabel(c, "Title", UiPlace::at(Anchor::Top, {900, 110}, {0, -40}),
                      "<b>" + title + "</b>", 72, Ink);
    engine::makeLabel(c, "Text", UiPlace::stretch(80, 80, 170, 220), std::move(text), 38, Ink);
    cover.gameObject().setActive(false);
    return {&cover.gameObject(), &c.gameObject()};
}

// Slots are 300 apart, 260 wide plus a 40 gap, and centred: three give x of -300, 0 and 300, two
// give -150 and 150. Three take 860 of the card's 1000; a fourth would need 1160.
UiPlace rowSlot(int i, int count) {
    const float width = 260, gap = 40;
    const float x = (i - (count - 1) / 2.0f) * (width + gap);
    return UiPlace::at(Anchor::Bottom, {width, 110}, {x, 50});
}

void screens(engine::Engine& e, game::GamePlay& gp) {
    // Click handlers may outlive gp, so each keeps its own copy of the handle and does nothing
    // once it tests false. A captured reference would dangle.
    const engine::Handle<game::GamePlay> self(&gp);
    auto bind = [self](engine::Button& b, void (game::GamePlay::*action)()) {
        b.onClick.add([self, action] {
            if (self) (self.get()->*action)();
        });
    };

    // The pause button goes on the HUD, but the pop-ups go beside it on its parent, so hiding the
    // HUD does not hide them. Without either object, none of these are made.
    GameObject* hud = gp.panelGameplay.get();
    GameObject* canvas = hud ? hud->parent() : nullptr;
    if (hud && canvas) {
        bind(button(*hud, "Btn_Pause", UiPlace::at(Anchor::TopLeft, {120, 120}, {30, -30}), "II",
                    Calm),
             &game::GamePlay::Btn_Pause);

        Card pause =
            card(*canvas, "panelPause", "PAUSED", "Take a breath. The city waits for you.");
        bind(button(*pause.card, "Btn_Resume", rowSlot(0, 3), "RESUME", Go),
             &game::GamePlay::Btn_Resume);
        bind(button(*pause.card, "Btn_ReloadScene", rowSlot(1, 3), "RESTART", Calm),
             &game::GamePlay::Btn_ReloadScene);
        bind(button(*pause.card, "Btn_Home", rowSlot(2, 3), "HOME", Stop),
             &game::GamePlay::Btn_Home);
        gp.panelPause = pause.panel;

        engine::TextLabel& wasted = engine::makeLabel(
            *canvas, "wastedText", UiPlace::centered({1400, 240}), "<b>WASTED</b>", 160, Stop);
        wasted.gameObject().setActive(false);
        gp.wastedText = &wasted.gameObject();

        Card fall = card(*canvas, "panelWaterFall", "SPLASH!",
                         "You ended up in the harbour. Play again, or head home.");
        bind(button(*fall.card, "Btn_ReloadScene", rowSlot(0, 2), "PLAY AGAIN", Go),
             &game::GamePlay::Btn_ReloadScene);
        bind(button(*fall.card, "Btn_Home", rowSlot(1, 2), "HOME", Stop),
             &game::GamePlay::Btn_Home);
        gp.panelWaterFall = fall.panel;
    }

    if (vehicle::DrivingUi* driving = gp.vehCanvas.get()) {
        engine::Button& boost =
            engine::makeButton(*driving, "boosterBtn",
                               UiPlace::at(Anchor::Right, {170, 170}, {-360, -40}), "", {}, Boost);
        engine::makeLabel(boost, "Caption", UiPlace::at(Anchor::Top, {170, 50}, {0, -12}),
                          "<b>BOOST</b>", 30, Paper);
        // The 2 is fixed starting text, not read from a count in gp; gp receives the label so that
        // the text can be changed.
        gp.txtBoostCount =
            &engine::makeLabel(boost, "txtBoostCount",
                               UiPlace::at(Anchor::Bottom, {170, 90}, {0, 16}), "2", 60, Paper);
        gp.txtBoostCount->setBold(true);
        bind(boost, &game::GamePlay::ApplyBoster);
        gp.boosterBtn = &boost;

        engine::Button& reset =
            button(*driving, "resetBtn", UiPlace::at(Anchor::TopLeft, {200, 100}, {180, -40}),
                   "RESET", Calm);
        bind(reset, &game::GamePlay::Btn_RestPosition);
        gp.resetBtn = &reset;
    }

    if (engine::Canvas* foot = gp.playerCanvas.get()) {
        bind(button(*foot, "Btn_BallThrow", UiPlace::at(Anchor::BottomRight, {220, 130}, {-60, 60}),
                    "BALL", Gold),
             &game::GamePlay::Btn_BallThrow);
    }

    // The home loading panel covers everything; showing it starts the way to the main menu.
    engine::Canvas& top = engine::makeCanvas(e, "LoadingCanvas", 50);
    // Made whether or not the canvases above exist. It has to start inactive, because a panel that
    // is active from the start would begin leaving the level at once.
    LoadingPanelSettings home;
    home.sceneIndex = MainMenuIndex;
    home.delay = 3;
    home.startActive = false;
    gp.panelLoadinghome = &makeLoadingPanel(top.gameObject(), home, "panelLoadinghome");
}

// The HUD's coin burst, unless the scene already has one: coins fly from the middle of the
// screen to the coin counter.
void coinBurst(game::GamePlay& gp) {
    // Returns before anything is created, so a manager that is already set keeps its own objects
    // and settings.
    if (gp.coinsManager) return;
    GameObject* hud = gp.panelGameplay.get();
    GameObject* canvas = hud ? hud->parent() : nullptr;
    GameObject* icon = hud ? hud->find("CoinsBox/CoinIcon") : nullptr;
    if (!canvas) return;
    GameObject& burst = engine::makeGroup(*canvas, "CoinBurst");
    GameObject& spawn = engine::makeGroup(burst, "SpawnCenter", UiPlace::centered({10, 10}));
    auto& cm = burst.addComponent<game::CoinsManager>();
    // Runs once for each coin made from the template. Raycasts are off so that coins crossing the
    // screen do not take taps meant for buttons.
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

}  // namespace

void buildGamePlayRoam(engine::Engine& e, const CityPlan& plan, const CityObjects& city,
                       game::GamePlay& gp) {
    coins(e, plan);
    obstacles(e, plan);
    barrels(e, plan, city);
    stuntVolumes(e, plan);
    water(e, plan, city);
    dogs(gp);
    effects(e, gp);
    screens(e, gp);
    coinBurst(gp);

    gp.boostermaxCardistance = BoostCameraDistance;
    gp.hitDamageAmount = HitDamage;
    // The cast drops any fraction: a full tank of 60.5 would become 60.
    gp.maxCarfuel = static_cast<int>(CarCatalog::FullTank);
}

}  // namespace scenes
