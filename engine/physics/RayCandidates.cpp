/*
 * Walks the broadphase once over a box and keeps each object met along with the bounds that a ray
 * would be tested against, so that later rays need no walk of their own. Each gather replaces the
 * list and the box together, and covers refuses every segment until one has been made.
 */
#include "engine/physics/RayCandidates.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>

namespace engine {

struct GatherCallback : btBroadphaseAabbCallback {
    GatherCallback(std::vector<RayCandidates::Candidate>& o, bool d) : out(o), dbvt(d) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (dbvt) {
            // Rays are tested against the tree's leaf, which is wider than the proxy's bounds.
            const btDbvtVolume& v = static_cast<const btDbvtProxy*>(proxy)->leaf->volume;
            out.push_back({object, v.Mins(), v.Maxs()});
        } else {
            out.push_back({object, proxy->m_aabbMin, proxy->m_aabbMax});
        }
        return true;
    }
    std::vector<RayCandidates::Candidate>& out;
    bool dbvt;
};

void RayCandidates::gather(btBroadphaseInterface& broadphase, const btVector3& lo,
                           const btVector3& hi) {
    candidates_.clear();
    GatherCallback cb(candidates_, dynamic_cast<btDbvtBroadphase*>(&broadphase) != nullptr);
    broadphase.aabbTest(lo, hi, cb);
    lo_ = lo;
    hi_ = hi;
    valid_ = true;
}

bool RayCandidates::covers(const btVector3& from, const btVector3& to) const {
    if (!valid_) return false;
    // A box is convex, so a segment with both ends inside lies wholly inside; ends on its faces
    // count as inside.
    for (int i = 0; i < 3; ++i)
        if (std::min(from[i], to[i]) < lo_[i] || std::max(from[i], to[i]) > hi_[i]) return false;
    return true;
}

}  // namespace engine
