#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/core/Math.h"

// Conversions between the engine's math types and Bullet's, for the physics sources only.
namespace engine::bt {

inline btVector3 vec(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 vec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion quat(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat quat(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform pose(Vec3 p, Quat q) {
    return btTransform(quat(q), vec(p));
}

}  // namespace engine::bt
