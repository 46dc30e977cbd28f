#include "packages/vehicle/ChassisRaycaster.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/RayShapes.h"

namespace vehicle {

void* ChassisRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
    engine::RayShapeHit hit;
    const btCollisionObject* ground = nullptr;
    if (!candidates_.covers(from, to)) {
        // Round the car and this probe, wide enough for the other wheels' probes.
        btVector3 lo = from, hi = from;
        lo.setMin(to);
        hi.setMax(to);
        if (const btBroadphaseProxy* p = chassis_.getBroadphaseHandle()) {
            lo.setMin(p->m_aabbMin);
            hi.setMax(p->m_aabbMax);
        }
        const btScalar pad = (to - from).length();
        candidates_.gather(*world_.getBroadphase(), lo - btVector3(pad, pad, pad),
                           hi + btVector3(pad, pad, pad));
    }
    candidates_.forEachAlongRay(from, to, [&](btCollisionObject& o) {
        if (&o == &chassis_ || !o.hasContactResponse()) return;
        // A probe that starts inside a shape (a wheel sunk into a kerb) finds ground at once.
        if (engine::raycastShape(*o.getCollisionShape(), o.getWorldTransform(), from, to,
                                 engine::RayInside::Hit, hit))
            ground = &o;
    });
    if (!ground) return nullptr;
    const btRigidBody* body = btRigidBody::upcast(ground);
    if (!body) return nullptr;
    result.m_hitPointInWorld = from.lerp(to, hit.fraction);
    result.m_hitNormalInWorld = hit.normal;
    result.m_distFraction = hit.fraction;
    return const_cast<btRigidBody*>(body);
}

}  // namespace vehicle
