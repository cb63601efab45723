/*
 * Builds, combines, applies and inverts affine transforms. The builders start from the identity a
 * new Mat4 holds and write only the entries that differ, so the bottom row stays 0, 0, 0, 1, which
 * the point transform and the inverse rely on.
 */
#include "engine/Mat4.h"

namespace fw {

Mat4 Mat4::Translation(Vec3 t) {
    Mat4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

// Expects a unit quaternion; another length would distort the result. For 90 degrees about Y (w =
// y = 0.7071) the third column becomes (1, 0, 0), so +Z turns to +X.
Mat4 Mat4::Rotation(Quat q) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    Mat4 r;
    r.at(0, 0) = 1 - 2 * (y * y + z * z);
    r.at(0, 1) = 2 * (x * y - z * w);
    r.at(0, 2) = 2 * (x * z + y * w);
    r.at(1, 0) = 2 * (x * y + z * w);
    r.at(1, 1) = 1 - 2 * (x * x + z * z);
    r.at(1, 2) = 2 * (y * z - x * w);
    r.at(2, 0) = 2 * (x * z - y * w);
    r.at(2, 1) = 2 * (y * z + x * w);
    r.at(2, 2) = 1 - 2 * (x * x + y * y);
    return r;
}

Mat4 Mat4::Scaling(Vec3 s) {
    Mat4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
    Mat4 r = Rotation(q);
    // Multiplying the rotation's columns by the scale equals Rotation * Scaling without a full
    // product. The translation is written afterwards and stays unscaled.
    for (int row = 0; row < 3; ++row) {
        r.at(row, 0) *= s.x;
        r.at(row, 1) *= s.y;
        r.at(row, 2) *= s.z;
    }
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    // Summed into a separate matrix, because `o` may be this very matrix.
    Mat4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, col);
            r.at(row, col) = sum;
        }
    }
    return r;
}

// Takes the point's fourth coordinate as 1 and does not divide by a resulting one, so a
// perspective matrix needs other handling.
Vec3 Mat4::TransformPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::TransformDirection(Vec3 d) const {
    return {m[0] * d.x + m[4] * d.y + m[8] * d.z, m[1] * d.x + m[5] * d.y + m[9] * d.z,
            m[2] * d.x + m[6] * d.y + m[10] * d.z};
}

Mat4 Mat4::InverseAffine() const {
    // The upper 3x3 is R*S; its inverse is the adjugate over the determinant, which stays right for any
    // invertible linear part, not only orthogonal ones.
    const float a = at(0, 0), b = at(0, 1), c = at(0, 2);
    const float d = at(1, 0), e = at(1, 1), f = at(1, 2);
    const float g = at(2, 0), h = at(2, 1), i = at(2, 2);
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // A flattened matrix, such as one with a zero scale, has no inverse; the caller gets the
    // identity and no other sign of it.
    if (det == 0) return {};
    const float k = 1 / det;
    Mat4 r;
    r.at(0, 0) = (e * i - f * h) * k;
    r.at(0, 1) = (c * h - b * i) * k;
    r.at(0, 2) = (b * f - c * e) * k;
    r.at(1, 0) = (f * g - d * i) * k;
    r.at(1, 1) = (a * i - c * g) * k;
    r.at(1, 2) = (c * d - a * f) * k;
    r.at(2, 0) = (d * h - e * g) * k;
    r.at(2, 1) = (b * g - a * h) * k;
    r.at(2, 2) = (a * e - b * d) * k;
    // Undoing the move comes first, so the inverse's translation is the old one through the
    // inverted 3x3, negated. With scale 2 and translation 10, x = 1 maps to 12, and back by 12 *
    // 0.5 - 5 = 1. The 3x3 of `r` must be filled before this.
    const Vec3 t = r.TransformDirection(translation());
    r.m[12] = -t.x;
    r.m[13] = -t.y;
    r.m[14] = -t.z;
    return r;
}

}  // namespace fw
