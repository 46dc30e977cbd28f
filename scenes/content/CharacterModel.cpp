/*
 * Builds figures, dogs and masks from simple shapes, with sizes and colours from a catalogue
 * entry. Figures and dogs go under a new "Model" child and are stacked from the ground up, each
 * part's height resting on the legs' length. A mask goes straight under the given root at one
 * fixed size, and the caller scales it by the figure's head height.
 */
#include "scenes/content/CharacterModel.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Shape.h"
#include "scenes/content/CharacterCatalog.h"
#include "scenes/content/DogCatalog.h"
#include "scenes/content/GarageCatalog.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vec3;

// `at` is the middle of the shape relative to `parent`, so a part standing on the ground sits at
// half its height.
GameObject& part(GameObject& parent, std::string name, ShapeKind kind, Vec3 size, Vec3 at,
                 Color colour) {
    GameObject& o = parent.engine().createObject(std::move(name), &parent);
    o.transform().setLocalPosition(at);
    o.addComponent<engine::Shape>(kind, size, colour);
    return o;
}

constexpr Color Shoes{0.12f, 0.10f, 0.09f};
constexpr Color Nose{0.08f, 0.06f, 0.06f};

}  // namespace

GameObject& CharacterModel::build(GameObject& root, const CharacterInfo& who) {
    GameObject& model = root.engine().createObject("Model", &root);
    // Proportions of a figure `height` tall: legs 47%, torso 33%, head 13%.
    const float h = who.height;
    // Sam, 1.78 m tall, gets legs of 0.84 m, a torso of 0.59 m and a head unit of 0.23 m. Limb and
    // torso widths below are fixed in metres, whatever the height.
    const float legs = h * 0.47f, torso = h * 0.33f, head = h * 0.13f;
    for (int side = -1; side <= 1; side += 2) {
        const std::string s = side < 0 ? "Left" : "Right";
        part(model, s + "Leg", ShapeKind::Box, {0.16f, legs, 0.18f}, {side * 0.1f, legs / 2, 0},
             who.trousers);
        part(model, s + "Shoe", ShapeKind::Box, {0.17f, 0.08f, 0.28f}, {side * 0.1f, 0.04f, 0.04f},
             Shoes);
        part(model, s + "Arm", ShapeKind::Capsule, {0.12f, torso * 0.95f, 0.12f},
             {side * 0.29f, legs + torso * 0.5f, 0}, who.shirt);
        part(model, s + "Hand", ShapeKind::Sphere, {0.1f, 0.1f, 0.1f},
             {side * 0.29f, legs + 0.02f, 0}, who.skin);
    }
    part(model, "Torso", ShapeKind::Box, {0.44f, torso, 0.24f}, {0, legs + torso / 2, 0},
         who.shirt);
    // Spans 0.02 to 1.22 head units above the torso; the hair, from 0.95 to 1.25, caps it. The
    // player template finds this part by name to hang the mask on.
    part(model, "Head", ShapeKind::Sphere, {head * 1.05f, headHeight(who), head * 1.1f},
         {0, legs + torso + head * 0.62f, 0}, who.skin);
    part(model, "Hair", ShapeKind::Box, {head * 1.08f, head * 0.3f, head * 1.12f},
         {0, legs + torso + head * 1.1f, -0.01f}, who.hair);
    return model;
}

float CharacterModel::headHeight(const CharacterInfo& who) {
    // The 0.13 is the head share used in build(), so both have to change together or masks stop
    // fitting. Sam's head is 0.278 m, which scales a mask made for 0.32 m by 0.87.
    return who.height * 0.13f * 1.2f;
}

GameObject& CharacterModel::buildDog(GameObject& root, const DogInfo& dog) {
    GameObject& model = root.engine().createObject("Model", &root);
    const float l = dog.length, h = dog.height;
    // Legs and body add up to 95% of the height. Lengthwise, the nose at 0.60 l and the tail at
    // -0.34 l span about 0.94 m of Biscuit's 0.95 m.
    const float legH = h * 0.55f;
    const float bodyH = h * 0.4f;
    part(model, "Body", ShapeKind::Box, {l * 0.32f, bodyH, l * 0.62f}, {0, legH + bodyH / 2, 0},
         dog.coat);
    part(model, "Chest", ShapeKind::Box, {l * 0.26f, bodyH * 0.6f, l * 0.2f},
         {0, legH + bodyH * 0.35f, l * 0.22f}, dog.patch);
    for (int front = 0; front < 2; ++front)
        for (int side = -1; side <= 1; side += 2)
            part(model, std::string(front ? "Front" : "Back") + (side < 0 ? "LeftLeg" : "RightLeg"),
                 ShapeKind::Cylinder, {0.08f, legH, 0.08f},
                 {side * l * 0.11f, legH / 2, (front ? 1 : -1) * l * 0.24f}, dog.coat);
    // Snout, nose and ears are children of the head: their offsets count from its middle and they
    // move with it.
    GameObject& head = part(model, "Head", ShapeKind::Box, {l * 0.22f, h * 0.3f, l * 0.24f},
                            {0, legH + bodyH + h * 0.1f, l * 0.36f}, dog.coat);
    part(head, "Snout", ShapeKind::Box, {l * 0.12f, h * 0.13f, l * 0.14f},
         {0, -h * 0.06f, l * 0.16f}, dog.patch);
    part(head, "Nose", ShapeKind::Sphere, {0.05f, 0.05f, 0.05f}, {0, -h * 0.02f, l * 0.24f}, Nose);
    for (int side = -1; side <= 1; side += 2)
        part(head, side < 0 ? "LeftEar" : "RightEar", ShapeKind::Box, {0.05f, h * 0.16f, 0.08f},
             {side * l * 0.1f, h * 0.15f, -l * 0.04f}, dog.patch);
    part(model, "Tail", ShapeKind::Cylinder, {0.05f, h * 0.35f, 0.05f},
         {0, legH + bodyH + 0.05f, -l * 0.34f}, dog.coat);
    return model;
}

void CharacterModel::buildMask(GameObject& root, const MaskInfo& m) {
    part(root, "Face", ShapeKind::Sphere, {0.26f, 0.32f, 0.12f}, {0, 0, 0.1f}, m.face);
    part(root, "Trim", ShapeKind::Box, {0.28f, 0.04f, 0.08f}, {0, -0.06f, 0.13f}, m.trim);
    for (int side = -1; side <= 1; side += 2)
        part(root, side < 0 ? "LeftEye" : "RightEye", ShapeKind::Sphere, {0.06f, 0.035f, 0.03f},
             {side * 0.055f, 0.04f, 0.16f}, m.eyes);
    // The face ends 0.16 m up, so the crest starts there: one of 0.12 m has its middle at 0.22 m.
    if (m.crest > 0)
        part(root, "Crest", ShapeKind::Box, {0.05f, m.crest, 0.12f},
             {0, 0.16f + m.crest / 2, 0.08f}, m.trim);
}

}  // namespace scenes
