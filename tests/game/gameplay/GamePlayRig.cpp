/*
 * Builds a small gameplay world in code and offers shortcuts for parking, walling in and driving
 * cars. Template functions describe the drivable cars, parked cars, characters and dogs, and the
 * constructor hands them to one GamePlay together with the scene objects it refers to. The boxes
 * share one set of sizes on which the distances in the tests depend. A drive goes through
 * GamePlay's own calls, so the tests exercise its real path.
 */
#include "tests/game/gameplay/GamePlayRig.h"


#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "game/gameplay/BuldingDedection.h"
#include "game/gameplay/CarController.h"
#include "game/gameplay/DummyCar.h"
#include "game/gameplay/GamePlay.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/dogController.h"
#include "packages/character/FollowCamera.h"
#include "packages/character/Walker.h"
#include "packages/traffic/TrafficRegistry.h"
#include "packages/traffic/TrafficSpawner.h"
#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/DrivingUi.h"
#include "packages/vehicle/VehicleCar.h"

namespace testing_support {

namespace {

using engine::GameObject;
using engine::Vec3;

// Shared by the parked and the drivable car, so that swapping one for the other keeps the same
// outline. Half of it is 0.9 m sideways and 2.1 m lengthwise; the wall and car positions in the
// tests, and GateOffset, are tuned to these numbers.
constexpr Vec3 BodySize{1.8f, 1.1f, 4.2f};

void addBox(GameObject& o, Vec3 size, Vec3 center, bool trigger) {
    auto& box = o.addComponent<engine::BoxCollider>();
    box.setSize(size);
    box.setCenter(center);
    box.setTrigger(trigger);
}

// Adds the volume on one side of a car that tells whether the player can get out there. `side` is
// -1 for left and 1 for right, which puts its centre at x = -1.6 or 1.6.
game::BuldingDedection& gate(GameObject& car, const char* name, float side) {
    GameObject& o = car.engine().createObject(name, &car);
    o.transform().setLocalPosition({side * GamePlayRig::GateOffset, 0, 0});
    o.setLayer(GamePlayRig::GateLayer);
    // The volume has a body of its own, kinematic and without gravity, so that it neither falls
    // nor gets pushed about.
    auto& rb = o.addComponent<engine::Rigidbody>();
    rb.setKinematic(true);
    rb.setUseGravity(false);
    // Spans 1.1 to 2.1 m from the car's axis, 0.2 m clear of the body, and 0.4 to 1.8 m in height.
    addBox(o, {1.0f, 1.4f, 2.0f}, {0, 1.1f, 0}, true);
    return o.addComponent<game::BuldingDedection>();
}

engine::Prefab drivable(int i) {
    // The function runs for each copy made, so every car is wired to its own body, VehicleCar and
    // gates.
    return {"Car_" + std::to_string(i), [](GameObject& o) {
                o.setLayer(GamePlayRig::CarLayer);
                auto& rb = o.addComponent<engine::Rigidbody>();
                rb.setMass(1200);
                addBox(o, BodySize, {0, 0.35f + BodySize.y / 2, 0}, false);
                auto& car = o.addComponent<vehicle::VehicleCar>();
                car.handling.axleHeight = car.handling.wheelRadius - 0.08f;
                auto& c = o.addComponent<game::CarController>();
                c.carRb = &rb;
                c.vehCar = &car;
                c.carDistance = 7.0f;
                c.carHeight = 2.5f;
                c.leftGate = &gate(o, "leftGate", -1);
                c.rightGate = &gate(o, "rightGate", 1);
            }};
}

engine::Prefab parked(int i) {
    return {"DummyCar_" + std::to_string(i), [i](GameObject& o) {
                // The touch volume is 1 m wider and longer than the body, that is 0.5 m more on
                // each side: 1.4 m sideways and 2.6 m lengthwise from the centre. It must stay on
                // the root, where the tests fetch it with getComponent; the solid body goes on a
                // child.
                addBox(o, BodySize + Vec3{1.0f, 0.2f, 1.0f}, {0, 0.85f, 0}, true);
                GameObject& body = o.engine().createObject("Body", &o);
                addBox(body, BodySize, {0, 0.35f + BodySize.y / 2, 0}, false);
                auto& d = o.addComponent<game::DummyCar>();
                d.carId = i;
                d.fuelCount = 60;
                d.carHealth = 100;
            }};
}

engine::Prefab character(int i) {
    return {"Player_" + std::to_string(i), [](GameObject& o) {
                o.addComponent<character::Walker>();
                auto& anim = o.addComponent<engine::Animator>();
                o.addComponent<game::PlayerController>().playerAnimator = &anim;
            }};
}

engine::Prefab dog(int i) {
    return {"Dog_" + std::to_string(i),
            [](GameObject& o) { o.addComponent<game::dogController>(); }};
}

}  // namespace

GamePlayRig::GamePlayRig(TestWorld& world, GamePlayRigOptions options) : world_(world) {
    engine::Engine& e = world.engine();
    auto& physics = engine::Physics3D::of(e);
    // Without these two lines the gates would always touch the car they belong to, and could touch
    // the ground. Other layers are left alone, so a wall is still felt.
    physics.setLayerCollision(GateLayer, GroundLayer, false);
    physics.setLayerCollision(GateLayer, CarLayer, false);

    e.beginConstruction();
    GameObject& ground = e.createObject("Ground");
    ground.setLayer(GroundLayer);
    // The box is 1 m thick, so its centre lies at -0.5 to bring the top to y = 0, the height at
    // which the tests place cars and characters.
    ground.transform().setPosition({0, -0.5f, 0});
    addBox(ground, {600, 1, 600}, {}, false);

    GameObject& o = e.createObject("GamePlay");
    game::GamePlay& gp = o.addComponent<game::GamePlay>();
    gp_ = &gp;
    gp.allowDebug = options.allowDebug;
    // Both lists are filled in step, so one index names a parked car and its drivable copy: carId
    // 3 goes with DummyCar_3 and Car_3.
    for (int i = 0; i < options.carTemplates; ++i) {
        gp.cars.push_back(drivable(i));
        gp.dummyCars.push_back(parked(i));
    }
    for (int i = 0; i < options.characters; ++i) gp.carControllers.push_back(character(i));
    for (int i = 0; i < options.dogs; ++i) gp.dogControllers.push_back(dog(i));

    GameObject& points = e.createObject("SpawnPoints");
    for (int i = 0; i < options.spawnPoints; ++i) {
        GameObject& p = e.createObject("carPos_" + std::to_string(i), &points);
        // With the default spacing of 12 the points lie at x = 0, 12, 24 and so on; with a single
        // point only the origin is taken.
        p.transform().setPosition({i * options.spawnSpacing, 0, 0});
        gp.carPos.emplace_back(&p);
    }
    gp.carPar = &e.createObject("ParkedCars");
    GameObject& start = e.createObject("playerPos");
    start.transform().setPositionAndRotation({0, 0, -12}, engine::Quat::euler(0, 90, 0));
    gp.playerPos = &start;

    gp.env = &e.createObject("Environment");
    gp.env->setActive(false);  // shown by the controller at creation
    gp.ObjectivePanel = &e.createObject("ObjectivePanel");
    gp.ObjectivePanel->setActive(false);
    gp.panelGameplay = &e.createObject("panelGameplay");
    gp.txtCoinsCount = &e.createObject("txtCoinsCount").addComponent<engine::TextLabel>();
    gp.txtBoostCount = &e.createObject("txtBoostCount").addComponent<engine::TextLabel>();
    gp.driveBtnUi = &e.createObject("driveBtnUi").addComponent<engine::Button>();
    gp.exitBtnUi = &e.createObject("exitBtnUi").addComponent<engine::Button>();
    gp.switchBtnUi = &e.createObject("switchBtnUi").addComponent<engine::Button>();
    for (auto* b : {gp.driveBtnUi.get(), gp.exitBtnUi.get(), gp.switchBtnUi.get()})
        b->gameObject().setActive(false);
    gp.warringExit = &e.createObject("warringExit");
    gp.warringSwitch = &e.createObject("warringSwitch");
    gp.warringExit->setActive(false);
    gp.warringSwitch->setActive(false);
    gp.staticProps = &e.createObject("staticProps");
    gp.unstaticProps = &e.createObject("unstaticProps");

    GameObject& carCam = e.createObject("vehCamera");
    // The camera shares its object with the ChaseCamera, so showing or hiding that object affects
    // both. The foot camera below is built the same way.
    gp.carCamera_Traffic = &carCam.addComponent<engine::Camera>();
    gp.waterEffect_Car_Camera = gp.carCamera_Traffic;
    gp.vehCamera = &carCam.addComponent<vehicle::ChaseCamera>();
    GameObject& footCam = e.createObject("playerCamera");
    gp.playerCamera_Traffic = &footCam.addComponent<engine::Camera>();
    gp.waterEffect_Player_Camera = gp.playerCamera_Traffic;
    gp.playerCamera = &footCam.addComponent<character::FollowCamera>();
    gp.playerCanvas = &e.createObject("playerCanvas").addComponent<engine::Canvas>();
    gp.vehCanvas = &e.createObject("vehCanvas").addComponent<vehicle::DrivingUi>();

    GameObject& traffic = e.createObject("TrafficManager");
    gp.trafficManager = &traffic.addComponent<traffic::TrafficRegistry>();
    gp.trafficSpawner =
        &e.createObject("TrafficSpawner", &traffic).addComponent<traffic::TrafficSpawner>();
    e.endConstruction();
}

GamePlayRig::~GamePlayRig() = default;

// Throws when the name is not found, so a misspelt name fails the test there and then instead of
// handing back a null.
GameObject& GamePlayRig::object(const std::string& name) {
    GameObject* o = world_.engine().find(name);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
}

std::vector<game::DummyCar*> GamePlayRig::parkedCars() const {
    std::vector<game::DummyCar*> out;
    // Looks only below carPar. Cars from placeParkedCar are created without that parent and are
    // not listed.
    if (gp_->carPar) gp_->carPar->getComponentsInChildren(out, true);
    return out;
}

// `carId` should be below options.carTemplates if the car is to be driven, since GamePlay holds
// drivable copies only for those. `yaw` is in degrees.
game::DummyCar& GamePlayRig::placeParkedCar(int carId, Vec3 at, float yaw) {
    GameObject& o = world_.engine().instantiate(parked(carId), at, engine::Quat::euler(0, yaw, 0));
    return *o.getComponent<game::DummyCar>();
}

GameObject& GamePlayRig::wall(Vec3 center, Vec3 size) {
    GameObject& o = world_.engine().createObject("Wall");
    o.transform().setPosition(center);
    addBox(o, size, {}, false);
    return o;
}

// Runs no frames, so the caller sees the car exactly as it was created. The reference holds until
// that car is left or switched; if no car results, the throw ends the test before a null is used.
game::CarController& GamePlayRig::drive(game::DummyCar& parked) {
    gp_->ActiveCardriveBtn(&parked, false);
    gp_->_DriveCar();
    if (!gp_->currentCar) throw std::runtime_error("no car after drive");
    return *gp_->currentCar;
}

GamePlayRigTest::GamePlayRigTest() {
    rig = std::make_unique<GamePlayRig>(w, GamePlayRigOptions{.spawnPoints = 1});
    // The visit starts on the first frame; the rest let it settle before the test body runs.
    w.frames(5);
}

GamePlayRigTest::~GamePlayRigTest() {
    // The rig keeps a reference to the world `w`, so it goes first.
    rig.reset();
}

}  // namespace testing_support
