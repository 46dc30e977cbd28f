#pragma once

// Several short ray probes close together (a camera's sphere of probes, a car's four wheels)
// walk the broadphase once between them: the objects whose bounds meet a box around them all are
// gathered, and each ray then meets those its own broadphase walk would have met, in the order
// that walk would have met them, so the nearest hit, and which of two equally near, is the same.

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <LinearMath/btAabbUtil2.h>
#include <LinearMath/btVector3.h>

#include <vector>

#include "engine/physics/RayShapes.h"

class btCollisionObject;

namespace engine {

class RayCandidates {
public:
    // Room for a crowded street from the start, so that gathering costs no allocation.
    RayCandidates() { candidates_.reserve(256); }

    // Forgets what was gathered before.
    void gather(btBroadphaseInterface& broadphase, const btVector3& lo, const btVector3& hi);
    void forget() { valid_ = false; }
    // Whether the segment lies in the box last gathered.
    bool covers(const btVector3& from, const btVector3& to) const;

    // Calls visit(btCollisionObject&) for each gathered object whose bounds the segment crosses,
    // as forEachAlongRay does.
    template <class Visit>
    void forEachAlongRay(const btVector3& from, const btVector3& to, Visit&& visit) const {
        Aim aim;
        detail::aimBroadphaseRay(aim, from, to);
        for (const Candidate& c : candidates_) {
            // The broadphase's own test of a leaf, on the same numbers.
            const btVector3 bounds[2] = {c.lo, c.hi};
            btScalar tmin = 1, lambdaMin = 0;
            if (btRayAabb2(from, aim.m_rayDirectionInverse, aim.m_signs, bounds, tmin, lambdaMin,
                           aim.m_lambda_max))
                visit(*c.object);
        }
    }

private:
    struct Aim : btBroadphaseRayCallback {
        bool process(const btBroadphaseProxy*) override { return true; }
    };
    struct Candidate {
        btCollisionObject* object;
        btVector3 lo, hi;  // the bounds the broadphase tests rays against
    };
    friend struct GatherCallback;

    std::vector<Candidate> candidates_;
    btVector3 lo_{0, 0, 0}, hi_{0, 0, 0};
    bool valid_ = false;
};

}  // namespace engine
