/*
 * Small value types for vectors, rotations and colours, with the scalar helpers used around them.
 * Short operations are defined inline here, many of them usable in constant expressions, and the
 * longer ones are only declared. Rotations are quaternions: build one from angles, an axis or a
 * direction, combine them with *, and apply the result to a Vec3 with the same operator.
 */
#pragma once

#include <cmath>

// Axes follow the scene-script convention: +X right, +Y up, +Z forward.
namespace engine {

constexpr float Pi = 3.14159265358979323846f;
constexpr float Deg2Rad = Pi / 180.0f;
constexpr float Rad2Deg = 180.0f / Pi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Compares the floats exactly, with no tolerance, so values reached by different arithmetic
    // may differ.
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 down() { return {0, -1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 back() { return {0, 0, -1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 left() { return {-1, 0, 0}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;

    float length() const { return std::sqrt(x * x + y * y + z * z); }
    // Saves the square root where only a comparison or a near-zero test is needed; the limit must
    // then be squared too.
    constexpr float sqrLength() const { return x * x + y * y + z * z; }
    Vec3 normalized() const {
        const float l = length();
        // A vector too short to have a reliable direction gives zero instead of dividing by almost
        // nothing, so callers must be ready for a result that is not of unit length.
        return l > 1e-6f ? *this / l : zero();
    }
    // Component-wise product.
    constexpr Vec3 scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order of the arguments sets the sign: cross(right, up) is forward, and cross(up, right) is
// back.
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
// t is not clamped, so values outside 0 to 1 extrapolate: from 0 to 10 with t = 1.5 gives 15.
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);

// A rotation stored as a vector part x, y, z and a scalar part w. The default value is the
// identity, and the rotation formulas hold only at unit length.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat identity() { return {}; }
    // Angles in degrees, applied Z first, then X, then Y.
    static Quat euler(float xDeg, float yDeg, float zDeg);
    static Quat euler(Vec3 deg) { return euler(deg.x, deg.y, deg.z); }
    // A positive angle about up turns forward towards right. The axis need not be of unit length,
    // since it is normalized first.
    static Quat angleAxis(float deg, Vec3 axis);
    // Rotation whose forward is `forward` and whose up is as close to `up` as it can be.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
    // t is clamped to 0 to 1, unlike in lerp.
    static Quat slerp(Quat a, Quat b, float t);

    // Euler angles in degrees, each in [0, 360).
    Vec3 eulerAngles() const;
    // This is the conjugate, which equals the inverse only for a unit quaternion.
    Quat inverse() const { return {-x, -y, -z, w}; }
    // In the header: every transform read and pose goes through these.
    Quat normalized() const {
        const float l = std::sqrt(x * x + y * y + z * z + w * w);
        // Without a usable length there is no rotation to recover, so the identity is returned.
        if (l < 1e-9f) return identity();
        return {x / l, y / l, z / l, w / l};
    }
    // In a * b, b is applied first and a second; swapping them generally gives a different
    // rotation.
    constexpr Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    constexpr Vec3 operator*(Vec3 v) const;
    // Compares components, so q and -q are unequal although they rotate alike; angleBetween treats
    // them as the same.
    bool operator==(const Quat&) const = default;
};

// Gives the same result as q * v * inverse(q) for a unit q, using two cross products. For 90
// degrees about up and v = forward, t is about (1.414, 0, 0), t * w adds (1, 0, 0) and cross(q, t)
// adds (0, 0, -1), leaving right.
constexpr Vec3 Quat::operator*(Vec3 v) const {
    const Vec3 q{x, y, z};
    const Vec3 t = cross(q, v) * 2.0f;
    return v + t * w + cross(q, t);
}

float angleBetween(Quat a, Quat b);  // degrees

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    constexpr bool operator==(const Color&) const = default;
};

// Blends alpha like the other channels and does not clamp t.
constexpr Color lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// NaN fails both comparisons and is returned unchanged.
constexpr float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Expects lo to be no greater than hi.
constexpr float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float lerpf(float a, float b, float t) { return a + (b - a) * t; }
float moveTowards(float current, float target, float maxDelta);
// An angle in degrees folded into [0, 360).
float wrap360(float deg);
// An angle in degrees folded into (-180, 180].
float wrap180(float deg);

}  // namespace engine
