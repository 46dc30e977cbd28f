#include "engine/physics/RayShapes.h"

#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Where the line from + t·dir (local to the shape) runs inside it: t in [enter, leave].
struct Span {
    double enter = -1e30;
    double leave = 1e30;
    btVector3 normal{0, 0, 0};  // outward, local, where the line enters

    bool empty() const { return enter > leave; }
    static Span none() { return {1, 0, btVector3(0, 0, 0)}; }
};

// Cuts the span down to the half-space n·p + d <= 0.
void clip(Span& s, const btVector3& from, const btVector3& dir, const btVector3& n, btScalar d) {
    const double start = double(n.dot(from)) + double(d);  // > 0: outside this face
    const double along = n.dot(dir);
    if (along == 0) {
        if (start > 0) s = Span::none();
        return;
    }
    const double t = -start / along;
    if (along < 0) {
        if (t > s.enter) {
            s.enter = t;
            s.normal = n;
        }
    } else {
        s.leave = std::min(s.leave, t);
    }
}

Span boxSpan(const btBoxShape& box, const btVector3& from, const btVector3& dir) {
    // Bullet keeps a box's margin inside its extents: with it, they are the box's own.
    const btVector3 h = box.getHalfExtentsWithMargin();
    Span s;
    for (int axis = 0; axis < 3 && !s.empty(); ++axis) {
        btVector3 n(0, 0, 0);
        n[axis] = 1;
        clip(s, from, dir, n, -h[axis]);
        clip(s, from, dir, -n, -h[axis]);
    }
    return s;
}

Span hullSpan(const btConvexPolyhedron& hull, const btVector3& from, const btVector3& dir) {
    Span s;
    for (int i = 0; i < hull.m_faces.size() && !s.empty(); ++i) {
        const btScalar* p = hull.m_faces[i].m_plane;
        clip(s, from, dir, btVector3(p[0], p[1], p[2]), p[3]);
    }
    return s;
}

struct Vec3d {
    double x, y, z;
};

Vec3d toDouble(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
double dot(const Vec3d& a, const Vec3d& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The line m + t·d against a ball of radius r around the origin. Solved through the closest
// approach, which keeps its precision when the line starts far away.
Span ballSpan(Vec3d m, const Vec3d& d, double r) {
    const double a = dot(d, d);
    const double closest = -dot(m, d) / a;
    const Vec3d q{m.x + closest * d.x, m.y + closest * d.y, m.z + closest * d.z};
    const double chord2 = r * r - dot(q, q);
    if (chord2 < 0) return Span::none();
    const double half = std::sqrt(chord2 / a);
    Span s{closest - half, closest + half, btVector3(0, 0, 0)};
    const Vec3d at{m.x + s.enter * d.x, m.y + s.enter * d.y, m.z + s.enter * d.z};
    s.normal = btVector3(btScalar(at.x), btScalar(at.y), btScalar(at.z)).normalized();
    return s;
}

Span sphereSpan(const btSphereShape& sphere, const btVector3& from, const btVector3& dir) {
    return ballSpan(toDouble(from), toDouble(dir), sphere.getRadius());
}

// A capsule is its two end balls and the cylinder between them; being convex, the line runs
// inside it from the first entry into any of them to the last exit. The cylinder's flat ends lie
// inside the balls, so the entry that counts is on a ball or on the cylinder's side.
Span capsuleSpan(const btCapsuleShape& capsule, const btVector3& from, const btVector3& dir) {
    const int up = capsule.getUpAxis();
    const double r = capsule.getRadius();
    const double halfHeight = capsule.getHalfHeight();
    const Vec3d m = toDouble(from);
    const Vec3d d = toDouble(dir);

    Span s = Span::none();
    auto join = [&s](const Span& part) {
        if (part.empty()) return;
        if (s.empty()) {
            s = part;
            return;
        }
        if (part.enter < s.enter) {
            s.enter = part.enter;
            s.normal = part.normal;
        }
        s.leave = std::max(s.leave, part.leave);
    };
    for (const double end : {halfHeight, -halfHeight}) {
        Vec3d c = m;
        (up == 0 ? c.x : up == 1 ? c.y : c.z) -= end;
        join(ballSpan(c, d, r));
    }

    // The side: the line projected across the axis against the circle of radius r.
    Vec3d mp = m, dp = d;
    (up == 0 ? mp.x : up == 1 ? mp.y : mp.z) = 0;
    (up == 0 ? dp.x : up == 1 ? dp.y : dp.z) = 0;
    if (dot(dp, dp) > 1e-24) {
        Span side = ballSpan(mp, dp, r);
        const double mu = from[up], du = dir[up];
        if (!side.empty() && du != 0) {
            const double t0 = (-halfHeight - mu) / du, t1 = (halfHeight - mu) / du;
            const double lo = std::min(t0, t1), hi = std::max(t0, t1);
            if (lo > side.enter) side.enter = lo;  // through a flat end: a ball is met first
            side.leave = std::min(side.leave, hi);
        } else if (!side.empty() && std::fabs(mu) > halfHeight) {
            side = Span::none();
        }
        join(side);
    }
    return s;
}

// Bullet's own test, for shapes none of the above covers.
bool bulletRay(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
               const btVector3& to, RayShapeHit& hit) {
    btCollisionObject object;
    object.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    object.setWorldTransform(pose);
    btCollisionWorld::ClosestRayResultCallback probe(from, to);
    probe.m_closestHitFraction = hit.fraction;
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), &object, &shape,
                                    pose, probe);
    if (!probe.hasHit() || !(probe.m_closestHitFraction < hit.fraction)) return false;
    hit.fraction = probe.m_closestHitFraction;
    hit.normal = probe.m_hitNormalWorld.normalized();
    return true;
}

bool probe(btCollisionShape& shape, const btTransform& pose, const btVector3& from,
           const btVector3& to, RayInside inside, RayShapeHit& hit, int part) {
    const int type = shape.getShapeType();
    if (type == COMPOUND_SHAPE_PROXYTYPE) {
        auto& compound = static_cast<btCompoundShape&>(shape);
        bool found = false;
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            found |= probe(*compound.getChildShape(i), pose * compound.getChildTransform(i), from,
                           to, inside, hit, part < 0 ? i : part);
        return found;
    }

    // In the shape's frame: R^T (p - origin).
    const btVector3 localFrom = pose.invXform(from);
    const btVector3 localDir = (to - from) * pose.getBasis();
    Span s;
    switch (type) {
        case BOX_SHAPE_PROXYTYPE:
            s = boxSpan(static_cast<const btBoxShape&>(shape), localFrom, localDir);
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            s = sphereSpan(static_cast<const btSphereShape&>(shape), localFrom, localDir);
            break;
        case CAPSULE_SHAPE_PROXYTYPE:
            s = capsuleSpan(static_cast<const btCapsuleShape&>(shape), localFrom, localDir);
            break;
        case CONVEX_HULL_SHAPE_PROXYTYPE: {
            auto& hull = static_cast<btConvexHullShape&>(shape);
            if (!hull.getConvexPolyhedron()) hull.initializePolyhedralFeatures();
            const btConvexPolyhedron* poly = hull.getConvexPolyhedron();
            // Fewer faces than a tetrahedron's is a flat hull, which has no inside to clip to.
            if (!poly || poly->m_faces.size() < 4) {
                if (!bulletRay(shape, pose, from, to, hit)) return false;
                hit.part = part;
                return true;
            }
            s = hullSpan(*poly, localFrom, localDir);
            break;
        }
        default:
            if (!bulletRay(shape, pose, from, to, hit)) return false;
            hit.part = part;
            return true;
    }

    if (s.empty() || s.leave < 0) return false;
    if (s.enter >= 0) {
        if (!(s.enter < hit.fraction)) return false;
        hit.fraction = btScalar(s.enter);
        hit.normal = (pose.getBasis() * s.normal).normalized();
    } else {
        // The ray starts inside.
        if (inside == RayInside::Pass || !(hit.fraction > 0)) return false;
        hit.fraction = 0;
        hit.normal = -(to - from).normalized();
    }
    hit.part = part;
    return true;
}

}  // namespace

bool raycastShape(btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                  const btVector3& to, RayInside inside, RayShapeHit& hit) {
    if ((to - from).length2() <= 0) return false;
    return probe(shape, pose, from, to, inside, hit, -1);
}

namespace detail {

void aimBroadphaseRay(btBroadphaseRayCallback& ray, const btVector3& from, const btVector3& to) {
    const btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
        ray.m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
        ray.m_signs[i] = ray.m_rayDirectionInverse[i] < 0;
    }
    ray.m_lambda_max = dir.dot(to - from);
}

}  // namespace detail

}  // namespace engine
