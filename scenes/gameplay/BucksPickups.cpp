/*
 * Chooses spots on the street grid and puts one Bucks pick-up at each. The choice depends on the
 * plan alone and involves no chance, so the same city gives the same spots. Building then turns
 * each spot into a trigger with a green disc as its child.
 */
#include "scenes/gameplay/BucksPickups.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/render/Shape.h"
#include "game/garage/CoinModel.h"
#include "game/garage/Economy.h"
#include "scenes/city/CityPlan.h"
#include "scenes/content/Palette.h"
#include "scenes/content/PhysicsLayers.h"

namespace scenes {

namespace {

constexpr float Height = 1.1f;  // a car's bumper meets it as well as a walker

}  // namespace

std::vector<engine::Vec3> BucksPickups::layout(const CityPlan& p) {
    std::vector<engine::Vec3> out;
    // There is one more street line than there are blocks, hence `<=` here and `<` for the
    // segments. Low street numbers fill first, and once Count spots are found the remaining rounds
    // add nothing.
    for (int k = 0; k <= CityPlan::Blocks; ++k)
        for (int s = 0; s < CityPlan::Blocks; ++s)
            for (int axis = 0; axis < 2; ++axis) {
                // The same segments as the coin trails, known to be clear of ramps and props.
                if ((k + s + axis) % 3 != 0 || static_cast<int>(out.size()) == Count) continue;
                const float line = p.streetLine(k);
                const float at = (s + 0.5f) * p.pitch + AlongOffset;
                // Even streets use the negative side of the line, odd ones the positive side. For
                // k = 0, s = 0, axis 0 the spot is x = pitch / 2 + 14, z = line - laneOffset.
                const float lane = (k % 2 == 0 ? -1.0f : 1.0f) * p.laneOffset;
                out.push_back(axis == 0 ? engine::Vec3{at, Height, line + lane}
                                        : engine::Vec3{line + lane, Height, at});
            }
    return out;
}

void BucksPickups::build(engine::Engine& e, const CityPlan& plan) {
    e.createObject("Economy").addComponent<game::Economy>();
    engine::GameObject& root = e.createObject("Bucks");
    int n = 0;
    for (const engine::Vec3& at : layout(plan)) {
        engine::GameObject& o = e.createObject("Buck_" + std::to_string(n++), &root);
        o.transform().setPosition(at);
        o.setLayer(PhysicsLayers::Pickups);
        auto& trigger = o.addComponent<engine::BoxCollider>();
        // Centred at 1.1, the cube spans heights 0.3 to 1.9.
        trigger.setSize({1.6f, 1.6f, 1.6f});
        trigger.setTrigger(true);
        auto& coin = o.addComponent<game::CoinModel>();
        coin.coinAmount = BucksEach;
        coin.yAngle = 2;
        coin.collectorLayers = engine::layerBit(PhysicsLayers::PlayerCar) |
                               engine::layerBit(PhysicsLayers::Player);
        engine::GameObject& face = e.createObject("Face", &o);
        // Stands the flat cylinder on its edge; turning the child leaves the pick-up's own
        // rotation free.
        face.transform().setLocalRotation(engine::Quat::euler(90, 0, 0));
        face.addComponent<engine::Shape>(engine::ShapeKind::Cylinder,
                                         engine::Vec3{0.9f, 0.14f, 0.9f}, palette::BucksGreen);
    }
}

}  // namespace scenes
