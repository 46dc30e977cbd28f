#include "game/gameplay/ResetSpots.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/RaycastHit.h"

namespace game {

void ResetSpots::setBounds(engine::Vec3 min, engine::Vec3 max) {
    min_ = min;
    max_ = max;
}

bool ResetSpots::inBounds(engine::Vec3 p) const {
    if (!min_ || !max_) return true;
    return p.x >= min_->x && p.x <= max_->x && p.z >= min_->z && p.z <= max_->z;
}

bool ResetSpots::overGround(engine::Physics3D& physics, engine::Vec3 p) const {
    engine::RaycastHit hit;
    // Triggers count as hits so that water (a trigger over the seabed) is never taken for ground.
    if (!physics.raycast(p, engine::Vec3::down(), probeDepth, hit)) return false;
    if (!hit.collider || hit.collider->isTrigger()) return false;
    const int layer = hit.collider->gameObject().layer();
    return layer >= 0 && layer < 32 && (groundLayers >> layer & 1u) != 0;
}

bool ResetSpots::usable(engine::Physics3D& physics, engine::Vec3 p) const {
    return inBounds(p) && overGround(physics, p);
}

ResetSpots::ResetSpots() {
    history_.reserve(Kept);
}

void ResetSpots::remember(engine::Physics3D& physics, Spot spot) {
    if (!history_.empty() &&
        engine::distance(history_.front().position, spot.position) < MinSpacing)
        return;
    if (!usable(physics, spot.position)) return;
    // A drive remembers a spot every few seconds: the history never touches the heap.
    if (history_.size() == Kept) history_.pop_back();
    history_.insert(history_.begin(), spot);
}

std::optional<ResetSpots::Spot> ResetSpots::lastStood(engine::Physics3D& physics,
                                                      engine::Vec3 halfExtents) const {
    if (history_.empty()) return std::nullopt;
    for (const Spot& s : history_)
        if (!physics.checkBox(s.position, halfExtents)) return s;
    // Every one is taken (traffic, a parked car): the newest still has ground under it.
    return history_.front();
}

}  // namespace game
