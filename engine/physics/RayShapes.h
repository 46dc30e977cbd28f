#pragma once

// Exact ray hits on Bullet's shapes, for the engine's ray probes and the vehicle's wheel probes.
// Bullet's own ray test on a convex shape is an iterative cast that is off by up to a decimetre
// on a large box, and its GJK variant sometimes misses; boxes, spheres, capsules and convex
// hulls are solved here in closed form instead. Bullet's broadphase still finds the candidates.

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <type_traits>

class btCollisionObject;
class btCollisionShape;

namespace engine {

// What a ray does with a shape it starts inside.
enum class RayInside {
    Pass,  // it does not see that shape: a probe from within a body looks past it
    Hit,   // it hits at once, facing back along the ray: a wheel sunk into a kerb is grounded
};

// The nearest hit so far of the segment from + t·(to - from), t in [0, 1].
struct RayShapeHit {
    btScalar fraction = 1;      // only hits nearer than this replace it
    btVector3 normal{0, 0, 0};  // world space, unit length
    int part = -1;              // the child of a compound shape that was hit; -1 for others
};

// A hit of the segment on `shape` at `pose` nearer than `hit` replaces it; returns whether one
// did. A hull's faces are worked out on its first probe and kept in the shape. A hull is hit
// on its faces, without the collision margin Bullet keeps around it. Compounds are probed part
// by part; shapes other than boxes, spheres, capsules and hulls go through Bullet's own test.
bool raycastShape(btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                  const btVector3& to, RayInside inside, RayShapeHit& hit);

namespace detail {

// Sets up the ray for btDbvtBroadphase::rayTest, as btCollisionWorld::rayTest does.
void aimBroadphaseRay(btBroadphaseRayCallback& ray, const btVector3& from, const btVector3& to);

template <class Visit>
struct BroadphaseRay : btBroadphaseRayCallback {
    explicit BroadphaseRay(Visit& v) : visit(v) {}
    bool process(const btBroadphaseProxy* proxy) override {
        visit(*static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    Visit& visit;
};

}  // namespace detail

// Calls visit(btCollisionObject&) for every object whose bounds the segment crosses, in no
// particular order. Allocates nothing once the broadphase's own stack has grown.
template <class Visit>
void forEachAlongRay(btBroadphaseInterface& broadphase, const btVector3& from, const btVector3& to,
                     Visit&& visit) {
    detail::BroadphaseRay<std::remove_reference_t<Visit>> ray(visit);
    detail::aimBroadphaseRay(ray, from, to);
    broadphase.rayTest(from, to, ray);
}

}  // namespace engine
