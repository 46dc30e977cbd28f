/*
 * Builds the showroom behind the main menu and returns pointers to the parts that the menu and its
 * panels switch, fill or move. The hall, turntable, lights, props and models are made first, the
 * helpers adding their parts to one MenuWorld; the cameras and the confetti follow. The turntable
 * has to come before the models and the garage camera, because the cars are parented to carPar and
 * the camera orbits it. MenuWorld only points at objects created through the engine.
 */
#include "scenes/menu/MenuWorld.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shape.h"
#include "engine/render/Spin.h"
#include "game/util/FlayerFadeAnim.h"
#include "packages/camrig/OrbitCamera.h"
#include "scenes/content/CarCatalog.h"
#include "scenes/content/CarModel.h"
#include "scenes/content/CharacterCatalog.h"
#include "scenes/content/CharacterModel.h"
#include "scenes/content/DogCatalog.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Quat;
using engine::ShapeKind;
using engine::Vec3;

constexpr Color Floor{0.26f, 0.27f, 0.3f};
constexpr Color Wall{0.24f, 0.26f, 0.31f};
constexpr Color Steel{0.55f, 0.58f, 0.62f};
constexpr Color Warm{1.0f, 0.86f, 0.55f};
constexpr Color Cool{0.55f, 0.8f, 1.0f};
constexpr Color Brand{0.98f, 0.72f, 0.1f};
constexpr Color Hall{0.06f, 0.07f, 0.1f, 1};

// Where things stand: the turntable at the origin, the character stage to its right.
constexpr Vec3 Stage{11, 0, 0};
constexpr float TurntableDegreesPerSecond = 18;

// The position is local, so with a parent it counts from there: a car at {} under carPar stands on
// the turntable's axis.
GameObject& object(engine::Engine& e, std::string name, Vec3 at, GameObject* parent = nullptr) {
    GameObject& o = e.createObject(std::move(name), parent);
    o.transform().setLocalPosition(at);
    return o;
}

engine::Shape& shape(engine::Engine& e, std::string name, ShapeKind kind, Vec3 size, Vec3 at,
                     Color colour, GameObject* parent = nullptr) {
    return object(e, std::move(name), at, parent).addComponent<engine::Shape>(kind, size, colour);
}

// A panel that glows: what lights a hall in a renderer with one sun.
void lamp(engine::Engine& e, std::string name, Vec3 size, Vec3 at, Color glow, GameObject& parent,
          ShapeKind kind = ShapeKind::Box) {
    // The name is used here before it is moved into the shape below; in the opposite order the
    // material could get an emptied string.
    auto material = engine::Material::create(name, glow);
    material->setEmissionColour(glow);
    material->enableKeyword(engine::Material::EmissionKeyword);
    engine::Shape& s = shape(e, std::move(name), kind, size, at, Color::white(), &parent);
    s.setMaterial(std::move(material));
}

// The three callers pass depths 0, 1 and 2, so no two cameras share one. The far plane of 120
// reaches well beyond the hall's 60 by 40 floor.
engine::Camera& camera(engine::Engine& e, std::string name, Vec3 at, Vec3 lookAt, float depth) {
    GameObject& o = object(e, std::move(name), at);
    o.transform().lookAt(lookAt);
    engine::Camera& c = o.addComponent<engine::Camera>();
    c.setDepth(depth);
    c.setFieldOfView(50);
    c.setFarClipPlane(120);
    c.setClearColor(Hall);
    return c;
}

// Neither plays on its own nor ends on its own: whoever celebrates a purchase has to start it and
// stop it.
engine::ParticleSystem& confetti(engine::Engine& e, std::string name, Vec3 at) {
    engine::ParticleSystem& p = object(e, std::move(name), at).addComponent<engine::ParticleSystem>();
    p.setPlayOnAwake(false);
    p.setLoop(true);
    return p;
}

// The side walls at -16 and 26 put the middle of the room at x = 5, about halfway between the
// turntable at 0 and the stage at 11. There is no front wall, since the cameras look in from
// positive z.
void hall(engine::Engine& e) {
    GameObject& room = object(e, "Hall", {});
    shape(e, "Floor", ShapeKind::Plane, {60, 0, 40}, {0, 0, 0}, Floor, &room);
    // Twelve units high and centred at 6, the wall stands on the floor. Its face lies at -9 + 0.2
    // = -8.8, just where the back of the stripe below begins: -8.75 - 0.05.
    shape(e, "BackWall", ShapeKind::Box, {60, 12, 0.4f}, {0, 6, -9}, Wall, &room);
    shape(e, "LeftWall", ShapeKind::Box, {0.4f, 12, 40}, {-16, 6, 0}, Wall, &room);
    shape(e, "RightWall", ShapeKind::Box, {0.4f, 12, 40}, {26, 6, 0}, Wall, &room);
    // The brand stripe along the back wall.
    lamp(e, "Stripe", {40, 0.25f, 0.1f}, {4, 3.2f, -8.75f}, Brand, room);
}

// The base is 0.18 high and centred at 0.09, so carPar at 0.18 rests on its top. Only carPar
// spins; base and rim stand still. The rim is 0.3 wider than the base and shows as a glowing ring
// 0.15 wide around it.
GameObject& turntable(engine::Engine& e) {
    GameObject& table = object(e, "Turntable", {});
    shape(e, "Base", ShapeKind::Cylinder, {7, 0.18f, 7}, {0, 0.09f, 0}, Steel, &table);
    lamp(e, "Rim", {7.3f, 0.04f, 7.3f}, {0, 0.02f, 0}, Cool, table, ShapeKind::Cylinder);
    GameObject& carPar = object(e, "carPar", {0, 0.18f, 0}, &table);
    carPar.addComponent<engine::Spin>(Vec3{0, 1, 0}, TurntableDegreesPerSecond);
    return carPar;
}

// Makes two alternative sets, each under one parent so that a single switch turns it on or off.
// Both are left on here; the choice is up to the menu.
void lights(engine::Engine& e, MenuWorld& w) {
    GameObject& full = object(e, "garageLights", {});
    for (int i = 0; i < 4; ++i) {
        // Gives -6, -2, 2 and 6, a row centred over the turntable.
        const float x = -6 + 4 * static_cast<float>(i);
        lamp(e, "Ceiling" + std::to_string(i), {2.6f, 0.12f, 0.6f}, {x, 7.5f, -1}, Warm, full);
    }
    lamp(e, "WallWashLeft", {0.1f, 5, 1.2f}, {-15.7f, 3, -4}, Cool, full);
    lamp(e, "StageSpot", {3, 0.12f, 3}, {Stage.x, 6.5f, 0}, Warm, full);
    // Flares under the spots over each stage, breathing slowly so the hall feels alive.
    for (const auto& [name, x] : {std::pair{"TurntableFlare", 0.0f}, std::pair{"StageFlare", Stage.x}}) {
        // Children of the full set, so the flares go out with it on a low-end device.
        GameObject& o = object(e, name, {x, 6.2f, 0}, &full);
        engine::LensFlare& flare = o.addComponent<engine::LensFlare>();
        flare.setColour(Warm);
        game::FlayerFadeAnim& pulse = o.addComponent<game::FlayerFadeAnim>();
        pulse.flare = &flare;
        pulse.minBrightness = 0.35f;
        pulse.maxBrightness = 1.0f;
        pulse.fadeDuration = 1.6f;
    }
    w.garageLights = &full;

    // One wide lamp in place of six lamps and two flares, with none over the stage.
    GameObject& low = object(e, "lowGarageLights", {});
    lamp(e, "Ceiling", {10, 0.12f, 0.8f}, {0, 7.5f, -1}, Warm, low);
    w.lowGarageLights = &low;
}

void props(engine::Engine& e, MenuWorld& w) {
    GameObject& p = object(e, "grageProps", {});
    shape(e, "ToolChest", ShapeKind::Box, {1.6f, 1.1f, 0.7f}, {-10, 0.55f, -7.5f},
          Color(0.75f, 0.12f, 0.1f), &p);
    // Each tyre is 0.3 high, so centres at 0.15, 0.45 and 0.75 stack them without gaps.
    for (int i = 0; i < 3; ++i)
        shape(e, "Tyre" + std::to_string(i), ShapeKind::Cylinder, {0.8f, 0.3f, 0.8f},
              {-7.5f, 0.15f + 0.3f * static_cast<float>(i), -7.2f}, Color(0.07f, 0.07f, 0.08f),
              &p);
    shape(e, "Shelf", ShapeKind::Box, {4, 0.12f, 0.8f}, {15, 2, -8.4f}, Steel, &p);
    w.grageProps = &p;
}

// Fills the three lists in catalogue order, so an index into a catalogue also finds its model. It
// needs w.carPar to be set: with null the cars would have no parent and would not turn.
void models(engine::Engine& e, MenuWorld& w) {
    const auto carInfo = CarCatalog::all();
    for (std::size_t i = 0; i < carInfo.size(); ++i) {
        GameObject& root = object(e, "Car_" + std::to_string(i), {}, w.carPar);
        // A slight turn, so the first view shows the car's side and front.
        root.transform().setLocalRotation(Quat::euler(0, 30, 0));
        CarModel::build(root, carInfo[i]);
        root.setActive(false);
        w.cars.push_back(&root);
    }
    GameObject& stage = object(e, "CharacterStage", Stage);
    shape(e, "Podium", ShapeKind::Cylinder, {3.2f, 0.2f, 3.2f}, {0, 0.1f, 0}, Steel, &stage);
    const auto people = CharacterCatalog::all();
    for (std::size_t i = 0; i < people.size(); ++i) {
        GameObject& root = object(e, "Character_" + std::to_string(i), {-0.3f, 0.2f, 0}, &stage);
        CharacterModel::build(root, people[i]);
        root.setActive(false);
        w.characters.push_back(&root);
    }
    // Dogs stand to one side of the characters' spot, in a list of their own, so one of each can
    // be shown together on the podium.
    const auto dogs = DogCatalog::all();
    for (std::size_t i = 0; i < dogs.size(); ++i) {
        GameObject& root = object(e, "Dog_" + std::to_string(i), {0.9f, 0.2f, 0.5f}, &stage);
        root.transform().setLocalRotation(Quat::euler(0, -35, 0));
        CharacterModel::buildDog(root, dogs[i]);
        root.setActive(false);
        w.dogs.push_back(&root);
    }
}

}  // namespace

MenuWorld buildMenuWorld(engine::Engine& e) {
    MenuWorld w;
    hall(e);
    w.carPar = &turntable(e);
    lights(e, w);
    props(e, w);
    models(e, w);

    // The main view looks at the turntable from the front left; the character view at the
    // stage; the garage view orbits the turntable under the player's drag.
    engine::Camera& main = camera(e, "mainMenuCamera", {-6.5f, 2.6f, 8.5f}, {1.5f, 1, 0}, 0);
    // The car stands right of the menu's buttons: a screen held upright must still see it whole.
    main.setWidthKeptDownTo(4.0f / 3.0f);
    w.mainMenuCamera = &main.gameObject();
    // It aims 0.3 right of the stage's centre, midway between the character at -0.3 and the dog at
    // 0.9, to frame both.
    w.playerCamera =
        &camera(e, "playerCamera", Stage + Vec3{0, 1.6f, 4.6f}, Stage + Vec3{0.3f, 0.9f, 0}, 2)
             .gameObject();
    GameObject& garage = camera(e, "grageCamera", {0, 2, 7}, {0, 0.8f, 0}, 1).gameObject();
    w.grageCamera = &garage.addComponent<camrig::OrbitCamera>();
    w.grageCamera->distance = 7.5f;
    w.grageCamera->height = 2.2f;
    w.grageCamera->horizontalAxis = 0.58f;
    // carPar turns but never moves from the axis, so it gives the orbit a steady centre.
    w.grageCamera->setTarget(w.carPar);
    garage.addComponent<camrig::OrbitInputProvider>().setCamera(w.grageCamera);

    // One on either side, above the edge of the turntable, whose radius is 3.5. The stage's
    // emitter has the same object name, so the two lists are what tells them apart.
    for (const float x : {-3.5f, 3.5f})
        w.carConfetti.push_back(&confetti(e, "Confetti", {x, 1.5f, 1}));
    w.characterConfetti.push_back(&confetti(e, "Confetti", Stage + Vec3{0, 2, 0.5f}));
    return w;
}

}  // namespace scenes
