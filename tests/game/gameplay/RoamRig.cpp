/*
 * Extends the base gameplay rig with the buttons, panels, effects and coin parts that in-level
 * actions need, and offers helpers to drive a car, place volumes and move the car. The constructor
 * builds the base rig, hangs the new objects on its GamePlay, and then runs frames so the visit
 * starts with them in place. driveNewCar and teleport also run frames before they return, so a
 * test can check the outcome at once. The TestWorld is only referenced and has to outlive the rig.
 */
#include "tests/game/gameplay/RoamRig.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ColorClamp.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RadialBlur.h"
#include "engine/render/WaterRipple.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiPlace.h"
#include "game/core/AdManager.h"
#include "game/core/Loading.h"
#include "game/core/RecordingAdService.h"
#include "game/gameplay/CarController.h"
#include "game/gameplay/DummyCar.h"
#include "game/gameplay/GamePlay.h"
#include "game/missions/CoinsManager.h"
#include "game/missions/TriggerEvnetSender.h"
#include "packages/character/FollowCamera.h"
#include "packages/vehicle/ChaseCamera.h"

namespace testing_support {

namespace {

using engine::GameObject;
using engine::UiPlace;
using engine::Vec3;

// Starts inactive, so a later activeSelf() of true means that something has shown the object.
GameObject& hidden(engine::Engine& e, const char* name) {
    GameObject& o = e.createObject(name);
    o.setActive(false);
    return o;
}

template <class Effect>
void offEffect(GameObject& camera) {
    camera.addComponent<Effect>().setEnabled(false);
}

}  // namespace

RoamRig::RoamRig(TestWorld& world) : world_(world) {
    engine::Engine& e = world.engine();
    rig_ = std::make_unique<GamePlayRig>(world, GamePlayRigOptions{.spawnPoints = 1});
    game::GamePlay& g = rig_->gp();

    // The fields are wired up between this call and endConstruction, before the first frame, so
    // GamePlay's start finds them set.
    e.beginConstruction();
    auto& adManager = e.createObject("AdManager").addComponent<game::AdManager>();
    // Ownership of the service passes to the manager; ads_ is a plain pointer to it and stays
    // valid only as long as the manager keeps that service.
    ads_ = &adManager.useService(std::make_unique<game::RecordingAdService>());

    engine::Canvas& canvas = engine::makeCanvas(e, "ActionsCanvas");
    g.boosterBtn = &engine::makeButton(canvas, "boosterBtn",
                                       UiPlace::at(engine::Anchor::Left, {200, 200}, {60, 0}), "");
    g.resetBtn = &engine::makeButton(
        canvas, "resetBtn", UiPlace::at(engine::Anchor::TopLeft, {180, 90}, {40, -40}), "RESET");
    g.resetBtn->onClick.add([&g] { g.Btn_RestPosition(); });
    g.boostermaxCardistance = 11;
    g.hitDamageAmount = 15;
    g.maxCarfuel = 60;

    g.panelPause = &hidden(e, "panelPause");
    g.panelWin = &hidden(e, "panelWin");
    g.panelLose = &hidden(e, "panelLose");
    g.wastedText = &hidden(e, "wastedText");
    g.panelWaterFall = &hidden(e, "panelWaterFall");
    GameObject& home = hidden(e, "panelLoadinghome");
    g.panelLoadinghome = &home.addComponent<game::Loading>();

    GameObject& carCam = g.vehCamera->gameObject();
    auto& blur = carCam.addComponent<engine::RadialBlur>();
    blur.setEnabled(false);
    g.blurEffect = &blur;
    GameObject& wind = e.createObject("windEffect", &carCam);
    g.windEffect = &wind.addComponent<engine::ParticleSystem>();
    wind.setActive(false);
    for (GameObject* cam : {&carCam, &g.playerCamera->gameObject()}) {
        offEffect<engine::WaterRipple>(*cam);
        offEffect<engine::ColorClamp>(*cam);
    }

    GameObject& burst = e.createObject("parCoinsCollect");
    auto& burstFx = burst.addComponent<engine::ParticleSystem>();
    // The burst neither plays by itself nor loops, so it is seen playing only after something
    // starts it.
    burstFx.setPlayOnAwake(false);
    burstFx.setLoop(false);
    g.parCoinsCollect.emplace_back(&burstFx);

    GameObject& hud = e.createObject("CoinHud");
    GameObject& spawn = e.createObject("SpawnCenter", &hud);
    GameObject& icon = e.createObject("CoinIcon", &hud);
    icon.transform().setPosition({100, 50, 0});
    auto& coins = e.createObject("CoinsManager", &hud).addComponent<game::CoinsManager>();
    coins.coinTemplate = {"Coin", [](GameObject&) {}};
    coins.spawnCenter = &spawn;
    coins.target = &icon;
    // The coins manager and GamePlay share one label for the coin count.
    coins.tottalCoins = g.txtCoinsCount;
    g.coinsManager = &coins;
    e.endConstruction();

    world.frames(5);
}

RoamRig::~RoamRig() {
    rig_.reset();
}

game::GamePlay& RoamRig::gp() {
    return rig_->gp();
}

// Parks a car, enters it and only then hangs the flames on it, so boostParticals is not yet set
// during the entry. The ten frames let the drive settle before the caller acts.
game::CarController& RoamRig::driveNewCar(Vec3 at, int carId) {
    game::CarController& car = rig_->drive(rig_->placeParkedCar(carId, at));
    GameObject& flames = world_.engine().createObject("boostParticals", &car.gameObject());
    flames.setActive(false);
    car.boostParticals = &flames;
    world_.frames(10);
    return car;
}

game::TriggerEvnetSender& RoamRig::volume(game::TriggerType type, Vec3 center, Vec3 size,
                                          bool solid, const std::string& name) {
    GameObject& o = world_.engine().createObject(name);
    o.transform().setPosition(center);
    auto& box = o.addComponent<engine::BoxCollider>();
    box.setSize(size);
    // A solid box blocks bodies, while a trigger box only reports overlaps; the sender gets its
    // type either way.
    box.setTrigger(!solid);
    auto& sender = o.addComponent<game::TriggerEvnetSender>();
    sender.triggerType = type;
    return sender;
}

// Both velocities are overwritten, so no motion from before the jump remains. With a non-zero
// velocity the car has already moved on from the given point when the two frames are over.
void RoamRig::teleport(game::CarController& car, Vec3 at, Vec3 velocity) {
    car.transform().setPositionAndRotation(at, engine::Quat::identity());
    if (car.carRb) {
        car.carRb->setVelocity(velocity);
        car.carRb->setAngularVelocity({});
    }
    world_.frames(2);
}

}  // namespace testing_support
