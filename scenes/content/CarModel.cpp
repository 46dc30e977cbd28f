/*
 * Builds the visible body of a car from primitive shapes, sized by its catalogue entry.
 * Proportions chosen by style split the body's width, height and length into a lower body, glass
 * and roof; a second switch on the style adds its extra parts, and wheels and lights follow. The
 * parts hang under one "Model" object below the given root, in a space with the ground at y = 0
 * and the front toward +Z. The caller gets back that object and the material both tail lights
 * share, so one change to it reaches both.
 */
#include "scenes/content/CarModel.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Shape.h"
#include "scenes/content/CarCatalog.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Quat;
using engine::ShapeKind;
using engine::Vec3;

constexpr Color Glass{0.12f, 0.16f, 0.22f};
constexpr Color Tyre{0.07f, 0.07f, 0.08f};
constexpr Color Rim{0.70f, 0.72f, 0.75f};
constexpr Color HeadLight{1.0f, 0.97f, 0.80f};

// Makes a child object with a local pose and a Shape. The position is that of the shape's centre,
// which is why callers add half sizes. The returned reference lets a caller hang a further part on
// it or replace its material.
GameObject& part(GameObject& parent, std::string name, ShapeKind kind, Vec3 size, Vec3 at,
                 Color colour, Quat rotation = Quat::identity()) {
    GameObject& o = parent.engine().createObject(std::move(name), &parent);
    o.transform().setLocalPosition(at);
    o.transform().setLocalRotation(rotation);
    o.addComponent<engine::Shape>(kind, size, colour);
    return o;
}

// Where the body sits and how the cabin is cut for each style, as fractions of the body.
struct Proportions {
    float sill;         // body bottom above the ground, in wheel radii
    // Counted from the sill up to the roof, not from the ground.
    float lowerShare;   // share of the height that is lower body
    float cabinLength;  // share of the length
    float cabinOffset;  // cabin centre along +Z, share of the length
    float cabinWidth;   // share of the width
};

// The switch has no default label, so a compiler can warn when a new style lacks a case.
Proportions proportionsOf(CarStyle style) {
    switch (style) {
        case CarStyle::Hatch:
            return {0.55f, 0.50f, 0.55f, -0.12f, 0.86f};
        case CarStyle::Sedan:
            return {0.55f, 0.52f, 0.46f, -0.04f, 0.86f};
        case CarStyle::Pickup:
            return {0.70f, 0.55f, 0.30f, 0.12f, 0.90f};
        case CarStyle::Suv:
            return {0.75f, 0.50f, 0.62f, -0.10f, 0.90f};
        case CarStyle::Van:
            return {0.60f, 0.35f, 0.78f, -0.08f, 0.94f};
        case CarStyle::Muscle:
            return {0.45f, 0.60f, 0.38f, -0.14f, 0.82f};
        case CarStyle::Rally:
            return {0.55f, 0.52f, 0.50f, -0.08f, 0.86f};
        case CarStyle::Super:
            return {0.35f, 0.60f, 0.34f, -0.06f, 0.80f};
    }
    // Reached only by a value that matches no case above.
    return {0.55f, 0.5f, 0.5f, 0, 0.86f};
}

}  // namespace

CarModel::Parts CarModel::build(GameObject& root, const CarInfo& car) {
    const Proportions p = proportionsOf(car.style);
    const float r = car.handling.wheelRadius;
    const float w = car.body.x, h = car.body.y, l = car.body.z;
    const float sill = r * p.sill;
    // City Hatch: the sill is 0.32 * 0.55 = 0.176, leaving 1.45 - 0.176 = 1.274, of which half,
    // 0.637, is lower body and the rest cabin. The three always add up to the body height.
    const float lowerH = (h - sill) * p.lowerShare;
    const float cabinH = h - sill - lowerH;

    Parts parts;
    GameObject& model = root.engine().createObject("Model", &root);
    parts.model = &model;

    part(model, "Body", ShapeKind::Box, {w, lowerH, l}, {0, sill + lowerH / 2, 0}, car.paint);
    const float cabinL = l * p.cabinLength;
    const float cabinZ = l * p.cabinOffset;
    const float cabinW = w * p.cabinWidth;
    const float roofY = sill + lowerH + cabinH;
    // Glass fills the lower 92% of the cabin and the roof the top 12%, so they overlap by 4% and
    // leave no gap.
    part(model, "Glass", ShapeKind::Box, {cabinW, cabinH * 0.92f, cabinL},
         {0, sill + lowerH + cabinH * 0.46f, cabinZ}, Glass);
    part(model, "Roof", ShapeKind::Box, {cabinW * 1.02f, cabinH * 0.12f, cabinL * 0.96f},
         {0, roofY - cabinH * 0.06f, cabinZ}, car.paint);

    switch (car.style) {
        case CarStyle::Pickup: {
            // An open bed behind the cab: a floor and low walls.
            const float bedL = l * 0.42f;
            // The bed runs from the tail to 0.08 of the length behind the middle; the cab's back
            // is at 0.12 - 0.15 = -0.03, so the two stay clear of each other.
            const float bedZ = -l / 2 + bedL / 2;
            // The top of the lower body serves as the bed's floor. The walls reach 5 mm below it,
            // which closes the seam.
            const float top = sill + lowerH;
            part(model, "BedLeft", ShapeKind::Box, {0.08f, 0.35f, bedL},
                 {-w / 2 + 0.04f, top + 0.17f, bedZ}, car.paint);
            part(model, "BedRight", ShapeKind::Box, {0.08f, 0.35f, bedL},
                 {w / 2 - 0.04f, top + 0.17f, bedZ}, car.paint);
            part(model, "Tailgate", ShapeKind::Box, {w, 0.35f, 0.08f},
                 {0, top + 0.17f, -l / 2 + 0.04f}, car.trim);
            break;
        }
        case CarStyle::Muscle:
        case CarStyle::Rally: {
            // Twin stripes over bonnet, roof and boot.
            for (int side = -1; side <= 1; side += 2)
                part(model, side < 0 ? "StripeLeft" : "StripeRight", ShapeKind::Box,
                     {w * 0.10f, 0.02f, l * 0.98f}, {side * w * 0.09f, sill + lowerH + 0.01f, 0},
                     car.trim);
            if (car.style == CarStyle::Rally)
                part(model, "Spoiler", ShapeKind::Box, {w * 0.9f, 0.06f, 0.35f},
                     {0, roofY + 0.05f, cabinZ - cabinL / 2 - 0.1f}, car.trim);
            break;
        }
        case CarStyle::Super:
            // Sunk 1 cm into the lower body so no gap shows beneath it.
            part(model, "Nose", ShapeKind::Wedge, {w * 0.96f, lowerH * 0.6f, l * 0.22f},
                 {0, sill + lowerH + lowerH * 0.3f - 0.01f, l * 0.36f}, car.paint,
                 Quat::euler(0, 180, 0));
            part(model, "Wing", ShapeKind::Box, {w, 0.05f, 0.40f},
                 {0, sill + lowerH + 0.35f, -l / 2 + 0.25f}, car.trim);
            break;
        case CarStyle::Van:
        case CarStyle::Suv:
            // Centred 5 cm above the roof and 6 cm thick, the rack tops out 8 cm above the body
            // height, so that height does not bound the whole model.
            part(model, "RoofRack", ShapeKind::Box, {cabinW * 0.8f, 0.06f, cabinL * 0.7f},
                 {0, roofY + 0.05f, cabinZ}, car.trim);
            break;
        default:
            part(model, "Bumper", ShapeKind::Box, {w * 1.01f, 0.12f, 0.15f},
                 {0, sill + 0.1f, l / 2}, car.trim);
            break;
    }

    // Wheels: cylinders turned to lie across the car.
    const Quat acrossCar = Quat::euler(0, 0, 90);
    // Wheel positions come from the handling, not the body extents, so tuning the track or axles
    // also moves the drawn wheels.
    const float track = car.handling.halfTrack;
    const float axles[2] = {car.handling.frontAxle, car.handling.rearAxle};
    for (int a = 0; a < 2; ++a)
        for (int side = -1; side <= 1; side += 2) {
            const std::string name =
                std::string(a == 0 ? "Front" : "Rear") + (side < 0 ? "LeftWheel" : "RightWheel");
            // A cylinder's axis is its local Y, so the size reads diameter, tyre width, diameter,
            // and the quarter turn about Z lays the axis along X. A centre at height r rests the
            // tyre on y = 0.
            GameObject& wheel = part(model, name, ShapeKind::Cylinder, {2 * r, 0.24f, 2 * r},
                                     {side * track, r, axles[a]}, Tyre, acrossCar);
            // As a child of the wheel the rim inherits its turn, and being 2 cm wider it shows 1
            // cm on either side.
            part(wheel, "Rim", ShapeKind::Cylinder, {r * 1.1f, 0.26f, r * 1.1f}, {}, Rim);
        }

    parts.brakeLights = engine::Material::create("BrakeLight", Color(0.55f, 0.05f, 0.05f));
    parts.brakeLights->setEmissionColour(Color(1.0f, 0.10f, 0.08f));
    const float lightY = sill + lowerH * 0.7f;
    for (int side = -1; side <= 1; side += 2) {
        // Lamps are 5 cm deep and centred 2 cm beyond the end face, so they stand proud while
        // their backs stay inside the body.
        GameObject& tail = part(model, side < 0 ? "BrakeLightLeft" : "BrakeLightRight",
                                ShapeKind::Box, {w * 0.18f, 0.10f, 0.05f},
                                {side * w * 0.36f, lightY, -l / 2 - 0.02f}, Color::white());
        // The pointer needs no check because part() has just added the Shape.
        tail.getComponent<engine::Shape>()->setMaterial(parts.brakeLights);
        part(model, side < 0 ? "HeadLightLeft" : "HeadLightRight", ShapeKind::Box,
             {w * 0.18f, 0.10f, 0.05f}, {side * w * 0.34f, lightY, l / 2 + 0.02f}, HeadLight);
    }
    return parts;
}

}  // namespace scenes
