/*
 * Holds the quaternion work too long for the header: building a rotation from a direction,
 * measuring angles and turning between rotations. RotateTowards combines AngleDeg and Slerp, and
 * all of them expect unit quaternions.
 */
#include "engine/Math.h"

namespace fw {

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    // No direction to look along: the result is the identity.
    if (f.SqrLength() < 1e-12f) return {};
    Vec3 r = Cross(up, f).Normalized();
    // Looking straight along `up` leaves the cross product empty, so +Z stands in for it.
    if (r.SqrLength() < 1e-12f) r = Cross({0, 0, 1}, f).Normalized();
    Vec3 u = Cross(f, r);
    // Rotation matrix columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch solves for a component that is safely large and divides by four times it. A half
    // turn about Y has trace -1 and w = 0; the m11 branch gets s = 4 and y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {0.25f * s, (m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {(m21 - m12) / s, 0.25f * s, (m01 + m10) / s, (m02 + m20) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m02 - m20) / s, (m01 + m10) / s, 0.25f * s, (m12 + m21) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m10 - m01) / s, (m02 + m20) / s, (m12 + m21) / s, 0.25f * s};
    }
    return q;
}

// Between -180 and 180, growing from +Z toward +X: a forward of +X gives 90.
float Quat::YawDeg() const {
    Vec3 f = (*this) * Vec3{0, 0, 1};
    return std::atan2(f.x, f.z) * kRad2Deg;
}

float AngleDeg(Quat a, Quat b) {
    // q and -q are the same turn, hence the absolute value; the cap keeps rounding from pushing
    // acos out of its domain.
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

Quat Slerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    float d = Dot(a, b);
    if (d < 0) {
        // Negating one end keeps its rotation but takes the shorter way round.
        b = {-b.w, -b.x, -b.y, -b.z};
        d = -d;
    }
    // Nearly equal rotations would divide by a sine close to zero, so they are blended linearly
    // and brought back to unit length.
    if (d > 0.9995f) {
        Quat q{a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
        float l = std::sqrt(Dot(q, q));
        return {q.w / l, q.x / l, q.y / l, q.z / l};
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.w * wa + b.w * wb, a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb};
}

Quat RotateTowards(Quat from, Quat to, float maxDeg) {
    float angle = AngleDeg(from, to);
    // Returning `to` itself makes repeated steps land exactly, and avoids dividing by a tiny
    // angle. A 90 degree gap with `maxDeg` 30 goes on to Slerp with t = 1/3.
    if (angle <= maxDeg || angle < 1e-4f) return to;
    return Slerp(from, to, maxDeg / angle);
}

}  // namespace fw
