// 4x4 matrix, column-major (m[col * 4 + row]) as GL reads it. Transforms compose right to left:
// (A * B) applied to p is A(B(p)). Units: metres.
#pragma once

#include <array>

#include "engine/Math.h"

namespace fw {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    static Mat4 Translation(Vec3 t);
    static Mat4 Rotation(Quat q);
    static Mat4 Scaling(Vec3 s);
    // Translation * Rotation * Scaling: scale first, then turn, then move.
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);

    float& at(int row, int col) { return m[static_cast<std::size_t>(col * 4 + row)]; }
    float at(int row, int col) const { return m[static_cast<std::size_t>(col * 4 + row)]; }

    Mat4 operator*(const Mat4& o) const;
    bool operator==(const Mat4&) const = default;

    Vec3 TransformPoint(Vec3 p) const;
    Vec3 TransformDirection(Vec3 d) const;  // ignores the translation
    Vec3 translation() const { return {m[12], m[13], m[14]}; }

    // Inverse of a matrix made of rotations, positive scales and a translation.
    Mat4 InverseAffine() const;
};

}  // namespace fw
