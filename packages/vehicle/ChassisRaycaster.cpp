#include "packages/vehicle/ChassisRaycaster.h"

#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace vehicle {

namespace {

struct Hit {
    btScalar fraction = 1;
    btVector3 normal{0, 1, 0};
    const btCollisionObject* object = nullptr;
};

// Clips the ray (from + t·(to - from), t in [0, hit.fraction)) by the half-spaces n·p + d <= 0.
// Returns the entry when the ray starts outside and enters before the current nearest hit.
template <class Planes>
bool clipConvex(const btVector3& from, const btVector3& to, int count, Planes plane,
                btScalar& fraction, btVector3& normal) {
    const btVector3 dir = to - from;
    btScalar enter = 0, leave = fraction;
    btVector3 enterNormal(0, 0, 0);
    bool entered = false;
    for (int i = 0; i < count; ++i) {
        btVector3 n;
        btScalar d;
        plane(i, n, d);
        const btScalar start = n.dot(from) + d;  // > 0: outside this face
        const btScalar along = n.dot(dir);
        if (along == 0) {
            if (start > 0) return false;
            continue;
        }
        const btScalar t = -start / along;
        if (along < 0) {
            if (t > enter) {
                enter = t;
                enterNormal = n;
                entered = true;
            }
        } else {
            leave = std::min(leave, t);
        }
        if (enter > leave) return false;
    }
    if (enter >= fraction) return false;
    // A probe that starts inside a shape (a wheel sunk into a kerb) finds ground at once.
    if (!entered) enterNormal = -dir.normalized();
    fraction = enter;
    normal = enterNormal;
    return true;
}

bool hitBox(const btBoxShape& box, const btVector3& from, const btVector3& to, btScalar& fraction,
            btVector3& normal) {
    const btVector3 h = box.getHalfExtentsWithMargin();
    return clipConvex(
        from, to, 6,
        [&h](int i, btVector3& n, btScalar& d) {
            n.setValue(0, 0, 0);
            n[i / 2] = i % 2 == 0 ? 1 : -1;
            d = -h[i / 2];
        },
        fraction, normal);
}

bool hitHull(btPolyhedralConvexShape& hull, const btVector3& from, const btVector3& to,
             btScalar& fraction, btVector3& normal) {
    if (!hull.getConvexPolyhedron()) hull.initializePolyhedralFeatures();
    const btConvexPolyhedron* poly = hull.getConvexPolyhedron();
    if (!poly) return false;
    return clipConvex(
        from, to, poly->m_faces.size(),
        [poly](int i, btVector3& n, btScalar& d) {
            const btScalar* p = poly->m_faces[i].m_plane;
            n.setValue(p[0], p[1], p[2]);
            d = p[3];
        },
        fraction, normal);
}

// The nearest hit of the ray on one shape at a pose; normal in world space.
void hitShape(const btCollisionObject& object, const btCollisionShape& shape,
              const btTransform& pose, const btVector3& from, const btVector3& to, Hit& hit) {
    if (shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            hitShape(object, *compound.getChildShape(i), pose * compound.getChildTransform(i), from,
                     to, hit);
        return;
    }
    const btTransform inv = pose.inverse();
    const btVector3 localFrom = inv * from;
    const btVector3 localTo = inv * to;
    btVector3 localNormal;
    bool found = false;
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        found = hitBox(static_cast<const btBoxShape&>(shape), localFrom, localTo, hit.fraction,
                       localNormal);
    } else if (shape.getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE) {
        // Bullet keeps the hull's faces in the shape once worked out; nothing else changes.
        auto& hull = const_cast<btPolyhedralConvexShape&>(
            static_cast<const btPolyhedralConvexShape&>(shape));
        found = hitHull(hull, localFrom, localTo, hit.fraction, localNormal);
    } else {
        btCollisionWorld::ClosestRayResultCallback probe(from, to);
        probe.m_closestHitFraction = hit.fraction;
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                        btTransform(btQuaternion::getIdentity(), to),
                                        const_cast<btCollisionObject*>(&object), &shape, pose,
                                        probe);
        if (probe.hasHit() && probe.m_closestHitFraction < hit.fraction) {
            hit.fraction = probe.m_closestHitFraction;
            hit.normal = probe.m_hitNormalWorld.normalized();
            hit.object = &object;
        }
        return;
    }
    if (found) {
        hit.normal = (pose.getBasis() * localNormal).normalized();
        hit.object = &object;
    }
}

struct Candidates : btBroadphaseRayCallback {
    Candidates(const btVector3& from, const btVector3& to, const btCollisionObject& chassis)
        : from(from), to(to), chassis(chassis) {
        const btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == &chassis || !o->hasContactResponse()) return true;
        hitShape(*o, *o->getCollisionShape(), o->getWorldTransform(), from, to, hit);
        return true;
    }

    btVector3 from, to;
    const btCollisionObject& chassis;
    Hit hit;
};

}  // namespace

void* ChassisRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
    Candidates probe(from, to, chassis_);
    world_.getBroadphase()->rayTest(from, to, probe);
    if (!probe.hit.object) return nullptr;
    const btRigidBody* body = btRigidBody::upcast(probe.hit.object);
    if (!body) return nullptr;
    result.m_hitPointInWorld = from.lerp(to, probe.hit.fraction);
    result.m_hitNormalInWorld = probe.hit.normal;
    result.m_distFraction = probe.hit.fraction;
    return const_cast<btRigidBody*>(body);
}

}  // namespace vehicle
