/*
 * Turns the object each update by its speed times the frame's game time.
 */
#include "engine/render/Spin.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void Spin::update() {
    const float step = degreesPerSecond * engine().time().deltaTime();
    // An axis this short gives no usable direction.
    if (step == 0 || axis.sqrLength() < 1e-12f) return;
    Transform& t = transform();
    t.setLocalRotation(Quat::angleAxis(step, axis) * t.localRotation());
}

}  // namespace engine
