/*
 * Builds and combines 3x4 affine maps made of a linear part and a translation. Both builders take
 * the rotated unit axes from one helper: one writes them as columns, the other as rows, which
 * inverts the rotation without a general matrix inverse. The product and the determinant treat the
 * fourth row, which is not stored, as 0 0 0 1.
 */
#include "app/window/Affine.h"

#include <algorithm>
#include <cmath>

namespace app {

using engine::Quat;
using engine::Vec3;

namespace {
void rotationColumns(Quat q, Vec3& x, Vec3& y, Vec3& z) {
    x = q * Vec3::right();
    y = q * Vec3::up();
    z = q * Vec3::forward();
}
}  // namespace

Affine Affine::trs(Vec3 t, Quat r, Vec3 s) {
    Vec3 x, y, z;
    rotationColumns(r, x, y, z);
    x *= s.x;
    y *= s.y;
    z *= s.z;
    Affine a;
    a.m[0][0] = x.x, a.m[0][1] = y.x, a.m[0][2] = z.x, a.m[0][3] = t.x;
    a.m[1][0] = x.y, a.m[1][1] = y.y, a.m[1][2] = z.y, a.m[1][3] = t.y;
    a.m[2][0] = x.z, a.m[2][1] = y.z, a.m[2][2] = z.z, a.m[2][3] = t.z;
    return a;
}

Affine Affine::inverseRigid(Vec3 t, Quat r) {
    Vec3 x, y, z;
    rotationColumns(r, x, y, z);
    // The rows of the inverse rotation are the columns of the rotation.
    Affine a;
    // The last column is minus t seen along each rotated axis, so applying the result to t itself
    // gives the origin.
    a.m[0][0] = x.x, a.m[0][1] = x.y, a.m[0][2] = x.z, a.m[0][3] = -engine::dot(x, t);
    a.m[1][0] = y.x, a.m[1][1] = y.y, a.m[1][2] = y.z, a.m[1][3] = -engine::dot(y, t);
    a.m[2][0] = z.x, a.m[2][1] = z.y, a.m[2][2] = z.z, a.m[2][3] = -engine::dot(z, t);
    return a;
}

float Affine::maxAxisScale() const {
    float best = 0;
    for (int c = 0; c < 3; ++c) {
        const float l = std::sqrt(m[0][c] * m[0][c] + m[1][c] * m[1][c] + m[2][c] * m[2][c]);
        best = std::max(best, l);
    }
    return best;
}

float Affine::determinant() const {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

Affine Affine::operator*(const Affine& o) const {
    Affine r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            float v = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
            // The implied last row of o is 0 0 0 1, so only the translation column picks up this
            // map's own offset. The product applies o first, then this map.
            if (j == 3) v += m[i][3];
            r.m[i][j] = v;
        }
    }
    return r;
}

}  // namespace app
