/*
 * Computes the texture offset afresh from the game clock on each update, so no error builds up,
 * but changing a speed midway makes the texture jump. start() looks up the shape that update()
 * writes to and publishReadings() reads back.
 */
#include "game/util/UVscroll.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Readings.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Shape.h"

namespace game {

void UVscroll::start() {
    rend = gameObject().getComponent<engine::Shape>();
}

void UVscroll::update() {
    if (!rend) return;
    engine::Material* own = rend->ownMaterial(materialId);
    if (!own) return;  // no such slot: nothing to scroll
    const double t = engine().time().time();
    own->setTextureOffset(engine::Material::MainTexture,
                          {offsetAt(t, scrollSpeedX), offsetAt(t, scrollSpeedY)});
}

void UVscroll::publishReadings(engine::Readings& readings) const {
    const engine::Material* m = rend ? rend->material(materialId) : nullptr;
    if (!m) return;
    readings.add("scroll.x", m->mainTextureOffset().x);
    readings.add("scroll.y", m->mainTextureOffset().y);
}

// 2.25 seconds at speed 0.5 is 1.125 turns, giving 0.125; -0.25 turns gives 0.75, since floor
// rounds down.
float UVscroll::offsetAt(double seconds, float speed) {
    const double turns = seconds * static_cast<double>(speed);
    // Infinity minus its own floor would be NaN.
    if (!std::isfinite(turns)) return 0;
    const auto frac = static_cast<float>(turns - std::floor(turns));
    return frac < 1 ? frac : 0;  // just under one can round up to exactly one
}

}  // namespace game
