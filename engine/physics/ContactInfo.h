#pragma once

namespace engine {

// A contact as side a of a pair sees it, in the world's vector type V (Vec2 or Vec3).
template <class V>
struct ContactInfo {
    V point;
    V normal;            // toward side a
    V relativeVelocity;  // b's velocity minus a's
    ContactInfo flipped() const { return {point, normal * -1.0f, relativeVelocity * -1.0f}; }
};

}  // namespace engine
