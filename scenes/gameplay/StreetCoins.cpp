/*
 * Picks where coin trails lie on the city's street grid and builds their objects. layout works
 * from the plan alone: it walks the street segments in a fixed order and keeps a candidate only
 * when it is far enough from those already kept. build turns each kept trail into one trigger with
 * one event sender and hangs the visible coins below it.
 */
#include "scenes/gameplay/StreetCoins.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Shape.h"
#include "engine/render/Spin.h"
#include "game/missions/TriggerEvnetSender.h"
#include "scenes/city/CityPlan.h"
#include "scenes/content/Palette.h"
#include "scenes/content/PhysicsLayers.h"

namespace scenes {

using engine::Vec3;

std::vector<StreetCoins::Trail> StreetCoins::layout(const CityPlan& p) {
    std::vector<Trail> out;
    for (int k = 0; k <= CityPlan::Blocks; ++k)
        for (int s = 0; s < CityPlan::Blocks; ++s)
            for (int axis = 0; axis < 2; ++axis) {
                // Segments known to be clear of ramps and props.
                if ((k + s + axis) % 3 != 0) continue;
                const float line = p.streetLine(k);
                const float mid = (s + 0.5f) * p.pitch;
                const float lane = (k % 2 == 0 ? 1.0f : -1.0f) * p.laneOffset;
                const Trail t = axis == 0 ? Trail{{mid, 0, line + lane}, {1, 0, 0}}
                                          : Trail{{line + lane, 0, mid}, {0, 0, 1}};
                bool clear = true;
                // Centres are compared in a straight line, and taking off one TrailLength removes
                // half a trail at either end. With 13.2 m trails and a gap of 50 / 3.6 * 10.45,
                // about 145.1 m, centres must be about 158.3 m apart. The first candidate passes
                // because `out` is still empty.
                for (const Trail& other : out)
                    clear = clear && engine::distance(t.center, other.center) - TrailLength >=
                                         MinTrailSeparation;
                if (clear) out.push_back(t);
            }
    return out;
}

void StreetCoins::build(engine::Engine& e, const CityPlan& plan) {
    engine::GameObject& root = e.createObject("Coins");
    // A warm glow of their own, so coins shine out of the street from afar.
    auto shine = engine::Material::create("coinShine");
    shine->setEmissionColour({0.38f, 0.26f, 0.02f, 1});
    shine->enableKeyword(engine::Material::EmissionKeyword);
    int n = 0;
    const float length = (CoinsPerTrail - 1) * CoinSpacing;  // first coin to last
    for (const Trail& t : layout(plan)) {
        engine::GameObject& o = e.createObject("Coin_" + std::to_string(n++), &root);
        // Local z is turned along the street, so the trigger's length and the coins' offsets on z
        // serve both axes.
        o.transform().setPositionAndRotation(t.center, engine::Quat::lookRotation(t.along));
        o.setLayer(PhysicsLayers::Pickups);
        auto& trigger = o.addComponent<engine::BoxCollider>();
        trigger.setSize({2.4f, 2.2f, TrailLength});
        trigger.setCenter({0, 1.1f, 0});
        trigger.setTrigger(true);
        o.addComponent<game::TriggerEvnetSender>().triggerType = game::TriggerType::Coin;
        for (int i = 0; i < CoinsPerTrail; ++i) {
            engine::GameObject& face = e.createObject("Face_" + std::to_string(i), &o);
            // With three coins 6 m apart, length is 12 and the coins stand at -6, 0 and 6; the
            // trigger reaches 0.6 m past the outer two centres.
            face.transform().setLocalPosition({0, 1.1f, i * CoinSpacing - length / 2});
            face.transform().setLocalRotation(engine::Quat::euler(90, 0, 0));
            face.addComponent<engine::Shape>(engine::ShapeKind::Cylinder, Vec3{1.1f, 0.16f, 1.1f},
                                             palette::Gold, shine);
            face.addComponent<engine::Spin>(Vec3{0, 1, 0}, 120.0f);
        }
    }
}

}  // namespace scenes
