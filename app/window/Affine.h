#pragma once

#include "engine/core/Math.h"

namespace app {

// A 3x4 affine map (linear part and translation), row major. Concatenating these per object is
// what keeps the per-vertex work of the software pipeline down to nine multiplies.
struct Affine {
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    // Scale, then rotate, then translate.
    static Affine trs(engine::Vec3 translation, engine::Quat rotation, engine::Vec3 scale);
    // The inverse of a rotation followed by a translation (a camera's pose).
    static Affine inverseRigid(engine::Vec3 translation, engine::Quat rotation);

    engine::Vec3 apply(engine::Vec3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    engine::Vec3 applyLinear(engine::Vec3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
                m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    engine::Vec3 translation() const { return {m[0][3], m[1][3], m[2][3]}; }
    // Longest image of a unit axis: how much a bounding radius grows.
    float maxAxisScale() const;
    float determinant() const;

    Affine operator*(const Affine& o) const;
};

}  // namespace app
