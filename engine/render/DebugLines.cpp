/*
 * Keeps timed lines and drops the expired ones as each frame begins. Both steps read the same
 * real-time clock, so the stored end times compare directly with it.
 */
#include "engine/render/DebugLines.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

DebugLines& DebugLines::of(Engine& engine) {
    return engine.requireSystem<DebugLines>();
}

void DebugLines::line(Vec3 from, Vec3 to, Color colour, float duration) {
    const double keep = std::isfinite(duration) && duration > 0 ? duration : 0;
    // The front is the oldest line, since new ones go to the back.
    if (lines_.size() >= MaxLines) lines_.erase(lines_.begin());
    lines_.push_back({from, to, colour, engine_.time().realtimeSinceStartup() + keep});
}

void DebugLines::beginFrame(Engine& engine) {
    const double now = engine.time().realtimeSinceStartup();
    std::erase_if(lines_, [now](const Line& l) { return l.until <= now; });
}

}  // namespace engine
