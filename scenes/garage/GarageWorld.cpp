/*
 * Builds the garage's 3D set from plain shapes and hands back pointers to the objects scripts need
 * later. buildGarageWorld lays out the room, then the character stand, then the mask stand, and
 * last the camera and the pose it can move to. The engine creates the objects; GarageWorld only
 * points at them, so it is of use only while they exist. Characters are not placed here:
 * garageCharacters gives templates that build one when they are run.
 */
#include "scenes/garage/GarageWorld.h"

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shape.h"
#include "scenes/content/CharacterCatalog.h"
#include "scenes/content/CharacterModel.h"
#include "scenes/content/GarageCatalog.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vec3;

constexpr Color Floor{0.30f, 0.31f, 0.34f};
constexpr Color Wall{0.27f, 0.29f, 0.35f};
constexpr Color Steel{0.55f, 0.58f, 0.62f};
constexpr Color Neon{0.30f, 0.85f, 0.45f};  // the Bucks' green, the garage's colour
constexpr Color Warm{1.0f, 0.86f, 0.55f};
constexpr Color Room{0.05f, 0.06f, 0.08f, 1};

// The mask stand stands to the right of the character stand and a little back.
constexpr Vec3 MaskStandAt{5.5f, 0, -1};
// Measured from the mask stand's foot. The head form and the camera pose both use it, so changing
// it moves the two together.
constexpr float HeadHeight = 1.45f;

// `at` is relative to `parent`; without a parent it is a position in the world.
GameObject& object(engine::Engine& e, std::string name, Vec3 at, GameObject* parent = nullptr) {
    GameObject& o = e.createObject(std::move(name), parent);
    o.transform().setLocalPosition(at);
    return o;
}

void solid(engine::Engine& e, std::string name, ShapeKind kind, Vec3 size, Vec3 at, Color colour,
           GameObject& parent) {
    object(e, std::move(name), at, &parent).addComponent<engine::Shape>(kind, size, colour);
}

// A box that shines in its own colour. The material carries both colour and emission, so the shape
// itself is plain white. `name` is used for the material first, because the object then takes it
// by move.
void glow(engine::Engine& e, std::string name, Vec3 size, Vec3 at, Color colour,
          GameObject& parent) {
    auto material = engine::Material::create(name, colour);
    material->setEmissionColour(colour);
    material->enableKeyword(engine::Material::EmissionKeyword);
    object(e, std::move(name), at, &parent)
        .addComponent<engine::Shape>(ShapeKind::Box, size, Color::white())
        .setMaterial(std::move(material));
}

// Solids are placed by their centre: a wall 10 high sits at y 5 to reach from 0 to 10. The stripe,
// 0.1 deep at z -5.75, starts at -5.8, just where the back wall's face ends (-6 + 0.2). Lights
// hang at x -2, 2 and 6, centred on 2 like the space between the side walls.
void room(engine::Engine& e) {
    GameObject& r = object(e, "Room", {});
    solid(e, "Floor", ShapeKind::Plane, {40, 0, 30}, {}, Floor, r);
    solid(e, "BackWall", ShapeKind::Box, {40, 10, 0.4f}, {0, 5, -6}, Wall, r);
    solid(e, "LeftWall", ShapeKind::Box, {0.4f, 10, 30}, {-10, 5, 0}, Wall, r);
    solid(e, "RightWall", ShapeKind::Box, {0.4f, 10, 30}, {14, 5, 0}, Wall, r);
    solid(e, "Stripe", ShapeKind::Box, {24, 0.08f, 0.1f}, {2, 3.4f, -5.75f}, Neon, r);
    for (int i = 0; i < 3; ++i)
        glow(e, "Ceiling" + std::to_string(i), {2.4f, 0.1f, 0.5f},
             {-2 + 4.0f * static_cast<float>(i), 6.5f, 0}, Warm, r);
}

// The base is 0.2 high and centred at 0.1, so its top is at 0.2, the height of the returned spot.
// That spot is a root object beside the podium, not its child, so moving the podium leaves it
// behind.
GameObject& characterStand(engine::Engine& e) {
    GameObject& podium = object(e, "Podium", {});
    solid(e, "Base", ShapeKind::Cylinder, {2.2f, 0.2f, 2.2f}, {0, 0.1f, 0}, Steel, podium);
    // Characters come out here, facing the camera.
    return object(e, "GarageCarSelection", {0, 0.2f, 0});
}

// Fills `w.head` and `w.masks` on the way and returns the stand for the caller to store. Masks
// keep catalogue order, so `w.masks[i]` is catalogue entry i. All of them share the head's origin
// and start inactive; a script shows one by activating its root.
GameObject& maskStand(engine::Engine& e, GarageWorld& w) {
    GameObject& stand = object(e, "MaskStand", MaskStandAt);
    solid(e, "Pedestal", ShapeKind::Box, {0.7f, 1.1f, 0.7f}, {0, 0.55f, 0}, Steel, stand);
    solid(e, "Neck", ShapeKind::Cylinder, {0.12f, 0.22f, 0.12f}, {0, 1.2f, 0}, Wall, stand);
    GameObject& head = object(e, "Head", {0, HeadHeight, 0}, &stand);
    solid(e, "HeadForm", ShapeKind::Sphere, {0.24f, 0.32f, 0.26f}, {}, Wall, head);
    w.head = &head;
    const auto masks = GarageCatalog::masks();
    for (std::size_t i = 0; i < masks.size(); ++i) {
        GameObject& root = object(e, "Mask_" + std::to_string(i), {}, &head);
        CharacterModel::buildMask(root, masks[i]);
        root.setActive(false);
        w.masks.push_back(&root);
    }
    return stand;
}

}  // namespace

GarageWorld buildGarageWorld(engine::Engine& e) {
    GarageWorld w;
    room(e);
    w.stand = &characterStand(e);
    w.maskStand = &maskStand(e, w);

    GameObject& cam = object(e, "Cam", {0, 1.6f, 5.2f});
    cam.transform().lookAt({0, 1.0f, 0});
    engine::Camera& c = cam.addComponent<engine::Camera>();
    c.setFieldOfView(45);
    c.setFarClipPlane(80);
    c.setClearColor(Room);
    w.Cam = &cam;

    // Close in front of the head form, a touch above it.
    GameObject& pose = object(e, "CameraPos", MaskStandAt + Vec3{0, HeadHeight + 0.1f, 1.5f});
    // With the stand at (5.5, 0, -1) the pose lies at (5.5, 1.55, 0.5) and looks at (5.5, 1.45,
    // -1). It has no camera of its own and serves only as a position and direction.
    pose.transform().lookAt(MaskStandAt + Vec3{0, HeadHeight, 0});
    w.CameraPos = &pose;
    return w;
}

std::vector<engine::Prefab> garageCharacters() {
    std::vector<engine::Prefab> out;
    const auto all = GarageCatalog::characters();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Copied into the template, which runs after this loop is over and must not refer to its
        // locals. The looks are worked out only when the template builds a character.
        const GarageCharacterInfo info = all[i];
        out.push_back({"Character_" + std::to_string(i),
                       [info](GameObject& root) { CharacterModel::build(root, GarageCatalog::looks(info)); }});
    }
    return out;
}

}  // namespace scenes
