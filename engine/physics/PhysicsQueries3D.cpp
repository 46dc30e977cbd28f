// Ray probes and box overlap tests of PhysicsWorld3D.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld3D.h"
#include "engine/physics/RayShapes.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

namespace {

// Longest probe; an endless ray would put its end point at infinity.
constexpr float LongestRay = 1.0e6f;

// The ignoredBody test works on whole bodies in mayHit, while layers and triggers are judged per
// collider in accepts, because the parts of one body can differ in both.
struct QueryFilter {
    std::uint32_t layerMask;
    bool includeTriggers;
    const Rigidbody* ignoredBody = nullptr;

    // Both tests must pass: with a mask of only layer 3, a collider on layer 5 is turned down
    // whether or not it is a trigger.
    bool accepts(const Collider& c) const {
        return (layerMask & layerBit(c.gameObject().layer())) != 0 &&
               (includeTriggers || !c.isTrigger());
    }
    // Compounds are let through whole: their parts are judged one by one.
    bool mayHit(const btBroadphaseProxy* proxy) const {
        const auto* rec =
            PhysicsWorld3D::recordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        // Objects without a record of ours are turned away here, before their shapes are tested.
        if (!rec) return false;
        if (ignoredBody && rec->rigidbody == ignoredBody) return false;
        // A body that is not a compound is settled by its first collider, which spares it the
        // shape test when the filter refuses it.
        return rec->kind == BodyRecord3D::Kind::Compound || accepts(*rec->colliders.front());
    }
};

// The nearest exact hit among the candidates the broadphase finds along the ray.
struct NearestHit {
    // One instance serves one ray: the broadphase walk calls it for each candidate, and hit and
    // collider carry the best result so far from call to call. The last candidate accepted is the
    // one reported, so this relies on raycastShape returning true only for a hit nearer than the
    // one already in hit.
    QueryFilter filter;
    btVector3 from, to;
    RayShapeHit hit;
    Collider* collider = nullptr;

    void operator()(btCollisionObject& object) {
        const BodyRecord3D* rec = PhysicsWorld3D::recordOf(&object);
        if (!rec) return;  // objects of other packages are not ours to report
        btCollisionShape& shape = *object.getCollisionShape();
        const btTransform& pose = object.getWorldTransform();
        if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
            Collider* c = PhysicsWorld3D::colliderOf(*rec, 0);
            if (c && filter.accepts(*c) &&
                raycastShape(shape, pose, from, to, RayInside::Pass, hit))
                collider = c;
            return;
        }
        // Each part of a body is judged by its own layer and trigger flag.
        auto& compound = static_cast<btCompoundShape&>(shape);
        // Child index i is also the index colliderOf takes, so the children of the shape and the
        // colliders of the record must stay in the same order.
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            Collider* c = PhysicsWorld3D::colliderOf(*rec, i);
            if (c && filter.accepts(*c) &&
                raycastShape(*compound.getChildShape(i), pose * compound.getChildTransform(i), from,
                             to, RayInside::Pass, hit))
                collider = c;
        }
    }

    // Leaves `out` untouched when nothing was hit. The fraction runs along origin to end, so 0.2
    // of a reach of 50 gives a distance of 10.
    bool answer(Vec3 origin, Vec3 end, float reach, RaycastHit& out) const {
        if (!collider) return false;
        const float f = hit.fraction;
        out.point = lerp(origin, end, f);
        out.normal = bt::vec(hit.normal);
        out.distance = f * reach;
        out.collider = collider;
        return true;
    }
};

// Works in two ways. With a list it gathers each accepted collider once; with a null `out` it only
// finds out whether anything is touched, and stops looking after the first hit.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject& p, QueryFilter f, std::vector<Collider*>* o,
                    std::size_t first)
        : probe(p), filter(f), out(o), firstNew(first) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // done is set only when there is no list, so from then on every further candidate is
        // refused before its shape test.
        return !(done && !out) && filter.mayHit(proxy);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int /*part0*/,
                             int index0, const btCollisionObjectWrapper* w1, int /*part1*/,
                             int index1) override {
        // Bullet can also report points where the shapes are near but still apart; a positive
        // distance is such a gap and does not count as overlap.
        if (cp.getDistance() > 0) return 0;
        // The probe may come as either side of the pair, so the other side and its part index are
        // picked by comparing addresses.
        const bool probeFirst = w0->getCollisionObject() == &probe;
        const btCollisionObjectWrapper* other = probeFirst ? w1 : w0;
        const BodyRecord3D* rec = PhysicsWorld3D::recordOf(other->getCollisionObject());
        if (!rec) return 0;
        Collider* c = PhysicsWorld3D::colliderOf(*rec, probeFirst ? index1 : index0);
        // mayHit lets compounds through whole, so the part that was touched has to pass the filter
        // here.
        if (!c || !filter.accepts(*c)) return 0;
        // One pair can bring several points, so found may pass 1 in this mode; only zero or not
        // zero has a meaning.
        if (!out) {
            done = true;
            ++found;
            return 0;
        }
        // The search starts at the first entry added by this query, so what the caller already had
        // in the list is neither searched nor changed. The iterator is taken afresh each time
        // because push_back may move the storage.
        const auto from = out->begin() + static_cast<std::ptrdiff_t>(firstNew);
        if (std::find(from, out->end(), c) == out->end()) {
            out->push_back(c);
            ++found;
        }
        return 0;
    }

    const btCollisionObject& probe;
    QueryFilter filter;
    std::vector<Collider*>* out;
    std::size_t firstNew;
    int found = 0;
    bool done = false;
};

}  // namespace

bool PhysicsWorld3D::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                             std::uint32_t layerMask, bool includeTriggers) {
    // Colliders added, removed or changed since the last flush must be in their bodies before the
    // world is searched.
    flush();
    const float len = direction.length();
    // A direction of almost no length cannot be normalised. The negated comparison also turns away
    // a NaN distance, and `hit` keeps its old contents on this path.
    if (len < 1e-9f || !(maxDistance > 0)) return false;
    const float reach = std::min(maxDistance, LongestRay);
    // A direction of (0, 0, 2) with a distance of 10 ends at origin + (0, 0, 10), so the caller's
    // length has no effect.
    const Vec3 end = origin + direction / len * reach;
    NearestHit nearest{
        QueryFilter{layerMask, includeTriggers}, bt::vec(origin), bt::vec(end), {}, nullptr};
    forEachAlongRay(*world_->getBroadphase(), nearest.from, nearest.to, nearest);
    return nearest.answer(origin, end, reach, hit);
}

int PhysicsWorld3D::raycastBundle(std::span<const Vec3> origins, Vec3 direction,
                                  float maxDistance, std::span<RaycastHit> hits,
                                  std::uint32_t layerMask, bool includeTriggers) {
    flush();
    const std::size_t n = std::min(origins.size(), hits.size());
    // Cleared before any early return, so that a ray without a hit never shows a result from an
    // earlier call. Entries past the shorter of the two spans are left alone.
    for (std::size_t i = 0; i < n; ++i) hits[i] = {};
    const float len = direction.length();
    if (n == 0 || len < 1e-9f || !(maxDistance > 0)) return 0;
    const float reach = std::min(maxDistance, LongestRay);
    const Vec3 along = direction / len * reach;
    // The box grows over the start and end of every ray, so one gathering of candidates covers the
    // whole bundle; each ray then searches that set with a NearestHit of its own.
    btVector3 lo = bt::vec(origins[0]), hi = lo;
    for (std::size_t i = 0; i < n; ++i)
        for (const Vec3 p : {origins[i], origins[i] + along}) {
            lo.setMin(bt::vec(p));
            hi.setMax(bt::vec(p));
        }
    rayCandidates_.gather(*world_->getBroadphase(), lo, hi);
    int found = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 end = origins[i] + along;
        NearestHit nearest{QueryFilter{layerMask, includeTriggers}, bt::vec(origins[i]),
                           bt::vec(end), {}, nullptr};
        rayCandidates_.forEachAlongRay(nearest.from, nearest.to, nearest);
        if (nearest.answer(origins[i], end, reach, hits[i])) ++found;
    }
    return found;
}

int PhysicsWorld3D::overlapBox(Vec3 center, Vec3 halfExtents, Quat rotation,
                               std::vector<Collider*>* out, std::uint32_t layerMask,
                               bool includeTriggers, const Rigidbody* ignoredBody) {
    flush();
    constexpr float Smallest = 1e-4f;
    // Negative extents count by their size and zero ones are raised to the smallest, so a flat box
    // still has a volume to test.
    const btVector3 half(std::max(std::fabs(halfExtents.x), Smallest),
                         std::max(std::fabs(halfExtents.y), Smallest),
                         std::max(std::fabs(halfExtents.z), Smallest));
    // With a thinnest half extent of 0.02 the margin becomes 0.01; from 0.08 upwards it stays at
    // 0.04.
    btBoxShape box(half);
    // The margin lies inside the box; keep it within thin boxes.
    box.setMargin(std::min(btScalar(0.04), 0.5f * std::min({half.x(), half.y(), half.z()})));
    // The probe is never added to the world, and contactTest needs it and the box only during the
    // call, so both can live on the stack.
    btCollisionObject probe;
    probe.setCollisionShape(&box);
    probe.setWorldTransform(bt::pose(center, rotation.normalized()));
    OverlapCallback cb(probe, QueryFilter{layerMask, includeTriggers, ignoredBody}, out,
                       out ? out->size() : 0);
    world_->contactTest(&probe, cb);
    return cb.found;
}

}  // namespace engine
