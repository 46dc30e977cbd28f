#include "scenes/content/GamePlayTemplates.h"

#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shape.h"
#include "game/gameplay/BuldingDedection.h"
#include "game/gameplay/CarAnimationEventReciver.h"
#include "game/gameplay/CarController.h"
#include "game/gameplay/DummyCar.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/dogController.h"
#include "packages/character/Walker.h"
#include "packages/vehicle/VehicleCar.h"
#include "scenes/content/CarCatalog.h"
#include "scenes/content/CarModel.h"
#include "scenes/content/CharacterCatalog.h"
#include "scenes/content/CharacterModel.h"
#include "scenes/content/DogCatalog.h"
#include "scenes/content/GarageCatalog.h"
#include "scenes/content/PhysicsLayers.h"

namespace scenes {

namespace {

// From the bumper to the middle of the ramp's base.
constexpr float StuntRampAhead = 7;

using engine::Color;
using engine::GameObject;
using engine::Vec3;

GameObject& child(GameObject& parent, std::string name, Vec3 at, int layer) {
    GameObject& o = parent.engine().createObject(std::move(name), &parent);
    o.transform().setLocalPosition(at);
    o.setLayer(layer);
    return o;
}

// The body's solid box: it stays clear of kerbs, the wheels carry the car.
engine::BoxCollider& chassis(GameObject& on, const CarInfo& car) {
    const float bottom = car.handling.wheelRadius * 0.9f;
    auto& box = on.addComponent<engine::BoxCollider>();
    box.setSize({car.body.x, car.body.y - bottom, car.body.z});
    box.setCenter({0, bottom + (car.body.y - bottom) / 2, 0});
    return box;
}

game::BuldingDedection& gate(GameObject& car, const char* name, float side, const CarInfo& info) {
    // Its own kinematic body, so that what it meets is reported to the volume alone and not to
    // the car as if the car had touched it.
    GameObject& o =
        child(car, name, {side * (info.body.x / 2 + GamePlayTemplates::GateOffset), 0, 0},
              PhysicsLayers::CarGate);
    auto& body = o.addComponent<engine::Rigidbody>();
    body.setKinematic(true);
    body.setUseGravity(false);
    auto& box = o.addComponent<engine::BoxCollider>();
    box.setTrigger(true);
    // Waist high and clear of the ground, as long as a door opening.
    box.setSize({1.0f, 1.4f, info.body.z * 0.5f});
    box.setCenter({0, 0.4f + 0.7f, 0});
    return o.addComponent<game::BuldingDedection>();
}

void buildDrivable(GameObject& root, int index) {
    const CarInfo& info = CarCatalog::at(index);
    root.setLayer(PhysicsLayers::PlayerCar);

    auto& body = root.addComponent<engine::Rigidbody>();
    body.setMass(info.handling.mass);
    body.setAngularDrag(0.5f);
    chassis(root, info);

    auto& car = root.addComponent<vehicle::VehicleCar>();
    car.handling = info.handling;
    // The origin stays on the ground under a resting car, like the parked copy's: the springs
    // settle by about 8 cm under the car's weight.
    car.handling.axleHeight = info.handling.wheelRadius - 0.08f;
    car.handling.centerOfMassHeight = info.handling.wheelRadius;
    car.fuelTank.capacity = CarCatalog::FullTank;
    car.fuelTank.fuel = CarCatalog::FullTank;
    car.fuelTank.consumption = info.fuelConsumption;

    const CarModel::Parts looks = CarModel::build(root, info);

    auto& controller = root.addComponent<game::CarController>();
    controller.carRb = &body;
    controller.vehCar = &car;
    controller.carBrake = looks.brakeLights;
    controller.carDistance = info.cameraDistance;
    controller.carHeight = info.cameraHeight;
    controller.leftGate = &gate(root, "leftGate", -1, info);
    controller.rightGate = &gate(root, "rightGate", 1, info);

    // Where the ramp button stands its ramp: on the ground ahead, the ramp's foot a few metres
    // off the bumper so even a fast car is on it a moment later.
    GameObject& stunt = child(root, "stunt", {0, 0, info.body.z / 2 + StuntRampAhead},
                              PhysicsLayers::PlayerCar);
    controller.stunt = &stunt;

    GameObject& flames =
        child(root, "boostParticals", {0, info.handling.wheelRadius, -info.body.z / 2 - 0.3f},
              PhysicsLayers::PlayerCar);
    for (int side = -1; side <= 1; side += 2) {
        GameObject& jet = child(flames, side < 0 ? "FlameLeft" : "FlameRight",
                                {side * info.body.x * 0.25f, 0, 0}, PhysicsLayers::PlayerCar);
        jet.transform().setLocalEulerAngles({-90, 0, 0});
        jet.addComponent<engine::Shape>(engine::ShapeKind::Capsule, Vec3{0.18f, 0.7f, 0.18f},
                                        Color(0.3f, 0.65f, 1.0f));
    }
    flames.addComponent<engine::ParticleSystem>();
    flames.setActive(false);
    controller.boostParticals = &flames;

    // The end of a stunt animation hands the car back to the player.
    auto& animator = root.addComponent<engine::Animator>();
    auto& handBack = root.addComponent<game::CarAnimationEventReciver>();
    animator.onEvent(game::CarAnimationEventReciver::EventName,
                     [r = engine::Handle<game::CarAnimationEventReciver>(&handBack)] {
                         if (r) r->ResetTimescele();
                     });
}

void buildParked(GameObject& root, int index) {
    const CarInfo& info = CarCatalog::at(index);
    root.setLayer(PhysicsLayers::ParkedCar);

    // The touch volume on the root, where the contacts look for the DummyCar.
    auto& touch = root.addComponent<engine::BoxCollider>();
    touch.setTrigger(true);
    const float reach = GamePlayTemplates::ParkedReach * 2;
    touch.setSize({info.body.x + reach, info.body.y + 0.2f, info.body.z + reach});
    touch.setCenter({0, (info.body.y + 0.2f) / 2, 0});

    GameObject& solid = child(root, "Body", {}, PhysicsLayers::ParkedCar);
    chassis(solid, info);
    CarModel::build(root, info);

    GameObject& glow = child(root, "Particals", {0, 0.05f, 0}, PhysicsLayers::ParkedCar);
    glow.addComponent<engine::Shape>(engine::ShapeKind::Cylinder,
                                     Vec3{info.body.z + 0.8f, 0.04f, info.body.z + 0.8f},
                                     Color(1.0f, 0.85f, 0.2f, 0.45f));
    glow.addComponent<engine::ParticleSystem>();
    glow.setActive(false);

    auto& parked = root.addComponent<game::DummyCar>();
    parked.carId = index;
    parked.fuelCount = CarCatalog::FullTank;
    parked.carHealth = 100;
    parked.canShowParticals = true;
    parked.Particals = &glow;
}

// `info` gives the looks and height; `pace` the walking and running speeds.
void buildCharacter(GameObject& root, const CharacterInfo& info, const CharacterInfo& pace) {
    root.setLayer(PhysicsLayers::Player);
    auto& walker = root.addComponent<character::Walker>();
    walker.walkSpeed = pace.walkSpeed;
    walker.runSpeed = pace.runSpeed;
    walker.height = info.height;
    auto& animator = root.addComponent<engine::Animator>();
    GameObject& model = CharacterModel::build(root, info);
    auto& player = root.addComponent<game::PlayerController>();
    player.playerAnimator = &animator;
    if (GameObject* head = model.find("Head")) {
        // A mask is made for a head of its own size; this one is scaled to fit.
        GameObject& wear = child(*head, "MaskAnchor", {}, PhysicsLayers::Player);
        const float fit = CharacterModel::headHeight(info) / CharacterModel::MaskHeadHeight;
        wear.transform().setLocalScale({fit, fit, fit});
        player.head = &wear;
    }
}

void buildCharacter(GameObject& root, int index) {
    const CharacterInfo& info = CharacterCatalog::at(index);
    buildCharacter(root, info, info);
}

// The garage's characters have stat bars, not speeds: they walk and run as the city's first
// character does.
void buildGarageCharacter(GameObject& root, int index) {
    const auto all = GarageCatalog::characters();
    const CharacterInfo looks = GarageCatalog::looks(all[static_cast<std::size_t>(index)]);
    buildCharacter(root, looks, CharacterCatalog::at(0));
}

void buildDog(GameObject& root, int index) {
    root.setLayer(PhysicsLayers::Dog);
    root.addComponent<engine::Animator>();
    CharacterModel::buildDog(root, DogCatalog::at(index));
    root.addComponent<game::dogController>();
}

// Fleet colours for traffic, so it never looks like a row of the player's own cars.
constexpr std::array<Color, 6> Fleet{{
    Color(0.75f, 0.75f, 0.78f),
    Color(0.15f, 0.15f, 0.18f),
    Color(0.55f, 0.10f, 0.10f),
    Color(0.20f, 0.30f, 0.55f),
    Color(0.85f, 0.85f, 0.80f),
    Color(0.35f, 0.45f, 0.35f),
}};

template <class F>
std::vector<engine::Prefab> table(std::size_t count, F make) {
    std::vector<engine::Prefab> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) out.push_back(make(static_cast<int>(i)));
    return out;
}

}  // namespace

engine::Prefab GamePlayTemplates::drivableCar(int index) {
    return {"Car_" + std::to_string(index), [index](GameObject& o) { buildDrivable(o, index); }};
}

engine::Prefab GamePlayTemplates::parkedCar(int index) {
    return {"DummyCar_" + std::to_string(index), [index](GameObject& o) { buildParked(o, index); }};
}

// One name for every character and every dog, so that play scripts find "//Player" and
// "//Dog" whichever the player chose.
engine::Prefab GamePlayTemplates::character(int index) {
    return {"Player", [index](GameObject& o) { buildCharacter(o, index); }};
}

engine::Prefab GamePlayTemplates::garageCharacter(int index) {
    return {"Player", [index](GameObject& o) { buildGarageCharacter(o, index); }};
}

engine::Prefab GamePlayTemplates::garageMask(int index) {
    const MaskInfo& info = GarageCatalog::masks()[static_cast<std::size_t>(index)];
    return {"Mask_" + std::to_string(index),
            [&info](GameObject& o) { CharacterModel::buildMask(o, info); }};
}

engine::Prefab GamePlayTemplates::dog(int index) {
    return {"Dog", [index](GameObject& o) { buildDog(o, index); }};
}

engine::Prefab GamePlayTemplates::trafficLooks(int variant) {
    return {"TrafficCar_" + std::to_string(variant), [variant](GameObject& o) {
                // Everyday bodies only: hatch, sedan, pickup, SUV, van.
                CarInfo info = CarCatalog::at(variant % 5);
                info.paint = Fleet[static_cast<std::size_t>(variant) % Fleet.size()];
                o.setLayer(PhysicsLayers::Traffic);
                CarModel::build(o, info);
                chassis(o, info);
            }};
}

std::vector<engine::Prefab> GamePlayTemplates::drivableCars() {
    return table(CarCatalog::count(), drivableCar);
}

std::vector<engine::Prefab> GamePlayTemplates::parkedCars() {
    return table(CarCatalog::count(), parkedCar);
}

std::vector<engine::Prefab> GamePlayTemplates::characters() {
    return table(CharacterCatalog::count(), character);
}

std::vector<engine::Prefab> GamePlayTemplates::garageCharacters() {
    return table(GarageCatalog::characters().size(), garageCharacter);
}

std::vector<engine::Prefab> GamePlayTemplates::garageMasks() {
    return table(GarageCatalog::masks().size(), garageMask);
}

std::vector<engine::Prefab> GamePlayTemplates::dogs() {
    return table(DogCatalog::count(), dog);
}

std::vector<engine::Prefab> GamePlayTemplates::trafficFleet() {
    return table(Fleet.size() + 2, trafficLooks);
}

}  // namespace scenes
