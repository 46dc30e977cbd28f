/*
 * Implements the stepping, angle and quaternion functions that are too long for the header. Angles
 * cross the interface in degrees and become radians only around the trigonometric calls. The
 * rotation functions expect unit quaternions, and several branches exist to keep rounding or
 * degenerate input from producing NaN.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 d = target - current;
    const float len = d.length();
    // Returning the target itself avoids overshoot and lets callers reach it exactly; the second
    // test avoids dividing by a length near zero.
    if (len <= maxDelta || len < 1e-6f) return target;
    return current + d / len * maxDelta;
}

float moveTowards(float current, float target, float maxDelta) {
    // From 0 to 10 in steps of 3 the results are 3, 6, 9 and then exactly 10.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here.
    if (r < 0) r += 360.0f;
    // A tiny negative remainder plus 360 can round to 360 itself, which lies outside the range.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

float wrap180(float deg) {
    float r = wrap360(deg);
    // 270 becomes -90, while 180 and -180 both give 180.
    return r > 180.0f ? r - 360.0f : r;
}

Quat Quat::angleAxis(float deg, Vec3 axis) {
    const Vec3 a = axis.normalized();
    const float h = deg * Deg2Rad * 0.5f;
    const float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    // The rightmost factor acts first on a vector, hence Z, then X, then Y.
    return angleAxis(yDeg, Vec3::up()) * angleAxis(xDeg, Vec3::right()) *
           angleAxis(zDeg, Vec3::forward());
}

Vec3 Quat::eulerAngles() const {
    // Rows of the rotation matrix R = Ry * Rx * Rz.
    const float r02 = 2 * (x * z + w * y);
    const float r12 = 2 * (y * z - w * x);
    const float r22 = 1 - 2 * (x * x + y * y);
    const float r10 = 2 * (x * y + w * z);
    const float r11 = 1 - 2 * (x * x + z * z);
    const float r20 = 2 * (x * z - w * y);
    const float r00 = 1 - 2 * (y * y + z * z);
    // Rounding can push the sine just past 1, where asin would return NaN.
    const float sx = std::clamp(-r12, -1.0f, 1.0f);
    float ex, ey, ez;
    ex = std::asin(sx);
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {  // looking straight up or down: fold the roll into the yaw
        // At the pole, yaw and roll turn about the same axis, so only their combination can be
        // recovered: euler(90, 30, 10) comes back as about (90, 20, 0).
        ey = std::atan2(-r20, r00);
        ez = 0;
    }
    return {wrap360(ex * Rad2Deg), wrap360(ey * Rad2Deg), wrap360(ez * Rad2Deg)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.sqrLength() < 1e-12f) return identity();
    Vec3 r = cross(up, f);
    // When up is parallel to forward the cross product vanishes, so another axis that is not
    // parallel stands in for it.
    if (r.sqrLength() < 1e-10f) r = cross(std::fabs(f.y) < 0.9f ? Vec3::up() : Vec3::forward(), f);
    r = r.normalized();
    const Vec3 u = cross(f, r);
    // Columns r, u, f of the rotation matrix.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    // Each branch divides by four times a quaternion component known to be large enough. A
    // positive trace means w is above one half; otherwise the largest diagonal entry picks x, y or
    // z.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negation are the same rotation; flipping one makes the blend take the
    // shorter arc.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(th) approaches zero, so a normalized straight blend replaces
    // the division.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .normalized();
    }
    const float th = std::acos(d);
    const float s0 = std::sin((1 - t) * th) / std::sin(th);
    const float s1 = std::sin(t * th) / std::sin(th);
    return {a.x * s0 + b.x * s1, a.y * s0 + b.y * s1, a.z * s0 + b.z * s1, a.w * s0 + b.w * s1};
}

float angleBetween(Quat a, Quat b) {
    // The absolute value treats q and -q as equal, which keeps the result within 0 to 180.
    const float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(d, 1.0f)) * Rad2Deg;
}

}  // namespace engine
