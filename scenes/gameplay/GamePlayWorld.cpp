/*
 * Fills the gameplay scene with what is not interface: parking and start points, the two cameras
 * with their effects, traffic, street furniture, trigger volumes, clouds and the dog templates.
 * Positions come mostly from the CityPlan, while CityObjects supplies parents already built for
 * the city. What the game needs later is stored in the controller, and some steps read what
 * earlier ones stored there: the effects need the cameras. Collisions that matter to the game are
 * marked with a TriggerEvnetSender, whose type says what the contact means.
 */
#include "scenes/gameplay/GamePlayWorld.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorClamp.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RadialBlur.h"
#include "engine/render/Shape.h"
#include "engine/render/WaterRipple.h"
#include "game/core/GameOn.h"
#include "game/gameplay/EnvBrakeAble.h"
#include "game/gameplay/GamePlay.h"
#include "game/gameplay/dogController.h"
#include "game/missions/TriggerEvnetSender.h"
#include "game/util/Movement.h"
#include "game/util/UVscroll.h"
#include "packages/character/FollowCamera.h"
#include "packages/traffic/TrafficRegistry.h"
#include "packages/traffic/TrafficSpawner.h"
#include "packages/vehicle/ChaseCamera.h"
#include "scenes/city/CityBuilder.h"
#include "scenes/city/CityPlan.h"
#include "scenes/content/GamePlayTemplates.h"
#include "scenes/content/PhysicsLayers.h"
#include "scenes/gameplay/BucksPickups.h"
#include "scenes/gameplay/StreetCoins.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Quat;
using engine::ShapeKind;
using engine::Vec3;
using game::TriggerType;

constexpr Color Concrete{0.62f, 0.62f, 0.60f};
constexpr Color Hazard{0.85f, 0.20f, 0.15f};
constexpr Color Barrel{0.20f, 0.35f, 0.75f};

// `at` is a world position even when there is a parent, because it is set after parenting and not
// as a local one.
GameObject& object(engine::Engine& e, std::string name, Vec3 at, GameObject* parent) {
    GameObject& o = e.createObject(std::move(name), parent);
    o.transform().setPosition(at);
    return o;
}

// This only labels the object. The contact itself comes from a collider, which the callers add
// with box().
game::TriggerEvnetSender& sender(GameObject& o, TriggerType type) {
    auto& s = o.addComponent<game::TriggerEvnetSender>();
    s.triggerType = type;
    return s;
}

// `center` is relative to the object. Callers keep the object's origin at ground level and raise
// the centre by half the height, so the box stands on the ground instead of sinking halfway in.
engine::BoxCollider& box(GameObject& o, Vec3 size, Vec3 center, bool trigger) {
    auto& b = o.addComponent<engine::BoxCollider>();
    b.setSize(size);
    b.setCenter(center);
    b.setTrigger(trigger);
    return b;
}

// ---- Spots and cameras

void spots(engine::Engine& e, const CityPlan& plan, game::GamePlay& gp) {
    GameObject& spawnPoints = e.createObject("CarSpawnPoints");
    for (std::size_t i = 0; i < plan.parking.size(); ++i) {
        GameObject& at = e.createObject("carPos_" + std::to_string(i), &spawnPoints);
        at.transform().setPositionAndRotation(plan.parking[i].position,
                                              Quat::lookRotation(plan.parking[i].forward));
        // Spots are stored in the plan's order, so carPos[i] is plan.parking[i] and the object is
        // named carPos_i.
        gp.carPos.emplace_back(&at);
    }
    // An empty parent, made ahead of time so that parked cars can be gathered under it.
    gp.carPar = &e.createObject("ParkedCars");
    GameObject& start = e.createObject("playerPos");
    start.transform().setPositionAndRotation(plan.playerStart.position,
                                             Quat::lookRotation(plan.playerStart.forward));
    gp.playerPos = &start;
}

// The camera both modes start from: behind and above the start, looking at it.
engine::Camera& camera(GameObject& o, const CitySpot& look) {
    // For a start at the origin facing +z this gives (0, 2.5, -5), looking at a point 1.2 above
    // the ground. The forward direction is used as it is, so its length scales the 5 units.
    const Vec3 from = look.position - look.forward * 5 + Vec3{0, 2.5f, 0};
    o.transform().setPosition(from);
    o.transform().lookAt(look.position + Vec3{0, 1.2f, 0});
    auto& cam = o.addComponent<engine::Camera>();
    cam.setFarClipPlane(350);
    cam.setClearColor(Color(0.55f, 0.72f, 0.90f));
    return cam;
}

void cameras(engine::Engine& e, const CityPlan& plan, game::GamePlay& gp) {
    GameObject& carCam = e.createObject("vehCamera");
    engine::Camera& carView = camera(carCam, plan.playerStart);
    gp.vehCamera = &carCam.addComponent<vehicle::ChaseCamera>();
    // Only buildings count as obstacles for the chase camera; other layers do not affect it.
    gp.vehCamera->obstacleLayers = engine::layerBit(PhysicsLayers::Buildings);
    // Traffic and the water effect use the same camera object as the chase view, so replacing the
    // camera means updating these handles together.
    gp.carCamera_Traffic = &carView;
    gp.waterEffect_Car_Camera = &carView;

    GameObject& footCam = e.createObject("playerCamera");
    // Only the on-foot camera carries the MainCamera tag, so a lookup by that tag finds this one
    // and not the car's.
    footCam.setTag("MainCamera");
    engine::Camera& footView = camera(footCam, plan.playerStart);
    gp.playerCamera = &footCam.addComponent<character::FollowCamera>();
    gp.playerCamera_Traffic = &footView;
    gp.waterEffect_Player_Camera = &footView;
}

// The boost blur and wind, the coin sparkle, and the tint and ripple of a fall into the water.
void effects(engine::Engine& e, game::GamePlay& gp) {
    // Runs after cameras(), which sets this handle. Without a chase camera the blur, the wind and
    // the sparkle are skipped.
    if (gp.vehCamera) {
        GameObject& cam = gp.vehCamera->gameObject();
        auto& blur = cam.addComponent<engine::RadialBlur>();
        blur.setStrength(0.35f);
        blur.setEnabled(false);
        gp.blurEffect = &blur;

        // The wind and the sparkle are children of the camera, so they stay in front of the view
        // as it moves: 3 and 4 units ahead.
        GameObject& wind = e.createObject("windEffect", &cam);
        wind.transform().setLocalPosition({0, 0, 3});
        gp.windEffect = &wind.addComponent<engine::ParticleSystem>();
        wind.setActive(false);

        GameObject& burst = e.createObject("parCoinsCollect", &cam);
        burst.transform().setLocalPosition({0, -0.5f, 4});
        auto& fx = burst.addComponent<engine::ParticleSystem>();
        // A single burst of 0.8 seconds that waits to be started; with looping or play on awake it
        // would sparkle without a coin.
        fx.setLoop(false);
        fx.setPlayOnAwake(false);
        fx.setDuration(0.8f);
        gp.parCoinsCollect.emplace_back(&fx);
    }
    for (engine::Camera* cam :
         {gp.waterEffect_Car_Camera.get(), gp.waterEffect_Player_Camera.get()}) {
        if (!cam) continue;
        GameObject& o = cam->gameObject();
        // The checks keep a camera from getting a second ripple or tint if it has one already, for
        // instance when both handles name the same camera.
        if (!o.getComponent<engine::WaterRipple>())
            o.addComponent<engine::WaterRipple>().setEnabled(false);
        if (!o.getComponent<engine::ColorClamp>()) {
            auto& tint = o.addComponent<engine::ColorClamp>();
            // The range squeezes the picture into blues: white is held to (0.35, 0.60, 0.85) and
            // black is lifted to (0, 0.10, 0.25).
            tint.setRange({0.0f, 0.10f, 0.25f, 1}, {0.35f, 0.60f, 0.85f, 1});
            tint.setEnabled(false);
        }
    }
}

// ---- Traffic and the street furniture

void traffic(engine::Engine& e, const CityPlan& plan, game::GamePlay& gp) {
    GameObject& manager = e.createObject("TrafficManager");
    for (std::size_t i = 0; i < plan.lanes.size(); ++i) {
        GameObject& lane = e.createObject("Lane_" + std::to_string(i), &manager);
        const auto& points = plan.lanes[i].points;
        // Waypoint numbers start again at 0 in each lane, so a name is unique only under its own
        // Lane object.
        for (std::size_t k = 0; k < points.size(); ++k)
            e.createObject("Waypoint_" + std::to_string(k), &lane)
                .transform()
                .setPosition(points[k]);
    }
    auto& registry = manager.addComponent<traffic::TrafficRegistry>();
    // The registry gets the lanes from the plan, not from the waypoint objects, so moving a
    // Waypoint object does not change them.
    registry.lanes = plan.lanes;
    GameObject& spawnerObject = e.createObject("TrafficSpawner", &manager);
    auto& spawner = spawnerObject.addComponent<traffic::TrafficSpawner>();
    spawner.carPrefabs = GamePlayTemplates::trafficFleet();
    gp.trafficSpawner = &spawner;
    gp.trafficManager = &registry;
}

// Concrete barriers that cost the car a hit, in the car park and on the quay: off the lanes,
// so traffic never stops for them.
void obstacles(engine::Engine& e, const CityPlan& p) {
    GameObject& root = e.createObject("Obstacles");
    // The plan may have no block here. Then the car park's four barriers are left out and the
    // quay's take the numbers from 0.
    const CityBlock* lot = p.blockAt(0, 0);
    std::vector<Vec3> spots;
    // Across the car park the barriers stand at -20, -6, 8 and 22 from the block's centre. They
    // are 3 wide and 14 apart, so 11 units stay open between them for a car to pass.
    if (lot)
        for (int i = 0; i < 4; ++i) spots.push_back(lot->center + Vec3{-20.0f + 14.0f * i, 0, 22});
    for (int i = 0; i < 3; ++i) spots.push_back({140.0f + 30.0f * i, p.kerbHeight, -28});
    int n = 0;
    for (const Vec3& at : spots) {
        GameObject& o = object(e, "Barrier_" + std::to_string(n++), at, &root);
        o.setLayer(PhysicsLayers::Default);
        const Vec3 size{3, 1, 0.8f};
        // The box is solid, not a trigger, so the barrier stops the car as well as reporting the
        // hit.
        box(o, size, {0, size.y / 2, 0}, false);
        sender(o, TriggerType::DamageCar);
        GameObject& looks = e.createObject("Shape", &o);
        looks.transform().setLocalPosition({0, size.y / 2, 0});
        looks.addComponent<engine::Shape>(ShapeKind::Box, size, Concrete);
        GameObject& stripe = e.createObject("Stripe", &o);
        stripe.transform().setLocalPosition({0, size.y * 0.8f, 0});
        // The stripe is 0.02 larger than the barrier in width and depth, so it stands out 0.01 on
        // each side. With equal sizes the two surfaces would flicker against each other.
        stripe.addComponent<engine::Shape>(ShapeKind::Box, Vec3{3.02f, 0.15f, 0.82f}, Hazard);
    }
}

// Barrels along the quay that cars knock over and that vanish soon after.
void barrels(engine::Engine& e, const CityPlan& p, const CityObjects& city) {
    // With no city root there is no parent, and the barrels become top-level objects instead.
    GameObject* parent = city.root ? city.root->find("Breakables") : nullptr;
    for (int i = 0; i < 6; ++i) {
        // Six barrels in a row, from x = 150 to x = 150 + 8 * 5 = 190.
        const Vec3 foot{150.0f + 8.0f * i, p.kerbHeight, -22};
        GameObject& o = object(e, "Barrel_" + std::to_string(i), foot, parent);
        // The body lets a car push the barrel away, unlike the barriers, which have none and stay
        // put.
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
    // The jump's takeoff ramp is kept apart from the others in the plan, so pointers gather both
    // kinds into one list. They point into the plan and are not used after this function.
    std::vector<const CityRamp*> ramps;
    for (const CityRamp& r : p.ramps) ramps.push_back(&r);
    ramps.push_back(&p.jumpTakeoff);
    for (const CityRamp* r : ramps) {
        GameObject& o = object(e, "StuntCamera_" + r->name, r->lip(), &root);
        o.setLayer(PhysicsLayers::Pickups);
        o.transform().setRotation(Quat::lookRotation(r->forward));
        // The volume reaches half a unit past the ramp on each side and 4 up from the lip. It is a
        // trigger, so the car passes through without being slowed. The rotation above turns its
        // width across the ramp.
        box(o, {r->width + 1, 4, 1.5f}, {0, 2, 0}, true);
        sender(o, TriggerType::StuntCamera);
    }
}

// The harbour's water, from its surface down: a car or character that falls in is lost.
void water(engine::Engine& e, const CityPlan& p, const CityObjects& city) {
    const float depth = 3;
    // The centre lies half the depth under the surface, so the top of the box meets it exactly: a
    // surface at -1 gives a volume from -4 to -1. Raising the box would end the game for a car
    // still above the water.
    GameObject& o =
        object(e, "WaterVolume", {p.water.center.x, p.waterSurface - depth / 2, p.water.center.z},
               city.harbour);
    o.setLayer(PhysicsLayers::Water);
    box(o, {p.water.size.x, depth, p.water.size.z}, {}, true);
    sender(o, TriggerType::LoseGame);
    // The ripples are only for looks; without a surface object the losing volume still works.
    if (city.water) {
        // The surface's ripples drift slowly toward the quay.
        auto& scroll = city.water->addComponent<game::UVscroll>();
        scroll.scrollSpeedX = 0.02f;
        scroll.scrollSpeedY = 0.05f;
    }
}

// A few clouds high over the city, drifting downwind at a walking pace; after a long play
// they have passed over and the sky is clear.
void clouds(engine::Engine& e, const CityPlan& p) {
    constexpr Vec3 Wind{0.9f, 0, 0.35f};
    constexpr Color Cloud{0.97f, 0.97f, 1.0f, 0.85f};
    struct Puff {
        float x, z, height;
        Vec3 size;
    };
    // Cloud places scale with the city. With an extent of 400, half is 200 and the first cloud
    // starts at x = -200, z = -80. Heights and sizes stay fixed.
    const float half = p.extent() / 2;
    const Puff puffs[] = {
        {.x = -half, .z = -half * 0.4f, .height = 62, .size = {30, 5, 16}},
        {.x = -half * 0.2f, .z = half * 0.3f, .height = 70, .size = {22, 4, 14}},
        {.x = half * 0.5f, .z = -half * 0.8f, .height = 58, .size = {26, 6, 18}},
        {.x = -half * 1.4f, .z = half * 0.9f, .height = 66, .size = {34, 5, 20}},
    };
    GameObject& sky = object(e, "Clouds", {}, nullptr);
    int i = 0;
    for (const Puff& puff : puffs) {
        GameObject& o = object(e, "Cloud" + std::to_string(i++), {puff.x, puff.height, puff.z}, &sky);
        o.addComponent<engine::Shape>(ShapeKind::Sphere, puff.size, Cloud);
        o.addComponent<game::Movement>().movementVector = Wind;
    }
    // The clouds set off when the visit starts, not while the scene is still being put together.
    sky.setActive(false);
    // The switch sits on an object of its own, since the hidden sky is the very thing it has to
    // turn on.
    object(e, "CloudsOn", {}, nullptr).addComponent<game::GameOn>().Game = &sky;
}

// ---- The dog

engine::Prefab ball() {
    // The ball exists as a recipe that is run on an empty object, so nothing is placed in the
    // scene here.
    return {"Ball", [](GameObject& o) {
                o.setLayer(PhysicsLayers::Dog);
                auto& body = o.addComponent<engine::Rigidbody>();
                body.setMass(0.8f);
                body.setDrag(0.4f);
                body.setAngularDrag(1.5f);
                // The radius is half the drawn size, 0.24 / 2 = 0.12, so the ball touches the
                // ground where it seems to.
                o.addComponent<engine::SphereCollider>().setRadius(0.12f);
                o.addComponent<engine::Shape>(ShapeKind::Sphere, Vec3{0.24f, 0.24f, 0.24f},
                                              Color(0.80f, 0.95f, 0.20f));
            }};
}

// The dog templates with their scene values: the animator, the bark and the ball.
void dogs(game::GamePlay& gp) {
    // Loops by reference because the templates themselves are changed. They must already be in the
    // controller, and dogs made from them before this step lack the bark and the ball.
    for (engine::Prefab& dog : gp.dogControllers) {
        // The old build step is copied before it is replaced, and the new one runs that copy
        // first. Calling dog.build from inside would call itself without end.
        auto build = dog.build;
        dog.build = [build](GameObject& o) {
            build(o);
            auto* d = o.getComponent<game::dogController>();
            // A template without a dogController keeps its plain build and gets no bark.
            if (!d) return;
            d->dogAnimator = o.getComponent<engine::Animator>();
            auto& bark = o.addComponent<engine::AudioSource>();
            // The pitch follows the slope of the phase, 520 - 1800 * t, so it falls from 520 to 70
            // hertz in 0.25 seconds. The factor 1 - 4 * t reaches zero at that same moment; a
            // longer clip would grow loud again, so change the length and the factor together.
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

}  // namespace

void buildGamePlayWorld(engine::Engine& e, const CityPlan& plan, const CityObjects& city,
                        game::GamePlay& gp) {
    spots(e, plan, gp);
    cameras(e, plan, gp);
    // Has to follow cameras(), or it finds no camera in the controller and adds nothing.
    effects(e, gp);
    traffic(e, plan, gp);
    StreetCoins::build(e, plan);
    BucksPickups::build(e, plan);
    obstacles(e, plan);
    barrels(e, plan, city);
    stuntVolumes(e, plan);
    water(e, plan, city);
    clouds(e, plan);
    dogs(gp);
}

}  // namespace scenes
