/*
 * Answers the geometric questions of the collider world: the bounds of a shape, whether two shapes
 * meet, and where a ray enters one. Spheres and capsules are both treated as a segment with a
 * radius, a sphere's segment having no length, so one distance test serves every pairing of the
 * two. Boxes are handled in their own axes, where they become plain intervals. Overlap and RayCast
 * pick the helper by kind, and comparisons use squared distances where they can to save a root.
 */
#include "engine/physics/Shape.h"

#include <algorithm>
#include <cmath>

namespace fw {
namespace {

using Kind = WorldShape::Kind;

// Projects p on the line and clamps to the ends. For a = (0,0,0), b = (2,0,0) and p = (3,1,0) the
// parameter is 6 / 4 = 1.5, clamped to 1, which gives b. A segment of almost no length returns a,
// avoiding a division by zero.
Vec3 ClosestOnSegment(Vec3 p, Vec3 a, Vec3 b) {
    Vec3 ab = b - a;
    float len2 = ab.SqrLength();
    if (len2 < 1e-12f) return a;
    return a + ab * std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// Squared distance between segments p1q1 and p2q2 (Ericson, Real-Time Collision Detection 5.1.9).
float SegmentSegmentDist2(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
    Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = d1.SqrLength(), e = d2.SqrLength(), f = Dot(d2, r);
    float s = 0, t = 0;
    constexpr float eps = 1e-12f;
    // Segments of almost no length are taken as points, so that neither a nor e is divided by when
    // it is near zero.
    if (a <= eps && e <= eps) return r.SqrLength();
    if (a <= eps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = Dot(d1, r);
        if (e <= eps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = Dot(d1, d2), denom = a * e - b * b;
            // This is the closest point of the first segment to the second's infinite line.
            // Parallel segments have a denominator near zero and any s will do, so 0 is taken.
            s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // When t falls off the second segment it is pinned to that end and s is solved again
            // for it. Segments (0,0,0)-(1,0,0) and (3,1,0)-(4,1,0) start with s = 0 and t = -3; t
            // becomes 0, s becomes 1, and the squared distance is 4 + 1 = 5.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).SqrLength();
}

// Takes a point in the box's own frame, relative to its centre. An axis on which the point lies
// within the half extent adds nothing, so a point inside gives 0; (3,2,0) against half extents of
// 1 gives 4 + 1 = 5.
float PointBoxDist2(Vec3 local, Vec3 h) {
    float dx = std::max(std::fabs(local.x) - h.x, 0.0f);
    float dy = std::max(std::fabs(local.y) - h.y, 0.0f);
    float dz = std::max(std::fabs(local.z) - h.z, 0.0f);
    return dx * dx + dy * dy + dz * dz;
}

// The distance from a point moving along a segment to a convex box is convex in the segment
// parameter, so a ternary search finds its minimum.
float SegmentBoxDist2(const WorldShape& box, Vec3 a, Vec3 b) {
    Quat inv = box.rotation.Inverse();
    Vec3 la = inv * (a - box.p0), lb = inv * (b - box.p0);
    float lo = 0, hi = 1;
    // Each round keeps two thirds of the interval, so 40 rounds narrow it to about a ten-millionth
    // of the segment. On a tie the left part is kept, which still holds a minimum because the
    // function is convex.
    for (int i = 0; i < 40; ++i) {
        float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (PointBoxDist2(Lerp(la, lb, m1), box.halfExtents) <=
            PointBoxDist2(Lerp(la, lb, m2), box.halfExtents))
            hi = m2;
        else
            lo = m1;
    }
    return PointBoxDist2(Lerp(la, lb, (lo + hi) / 2), box.halfExtents);
}

// Separating-axis test of two oriented boxes (Ericson 4.4.1).
bool BoxBox(const WorldShape& a, const WorldShape& b) {
    Vec3 ax[3] = {a.rotation * Vec3{1, 0, 0}, a.rotation * Vec3{0, 1, 0}, a.rotation * Vec3{0, 0, 1}};
    Vec3 bx[3] = {b.rotation * Vec3{1, 0, 0}, b.rotation * Vec3{0, 1, 0}, b.rotation * Vec3{0, 0, 1}};
    float ea[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
    float eb[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Dot(ax[i], bx[j]);
            // The small addition matters when edges are nearly parallel: their cross product is
            // then almost zero, and rounding alone could pass for a gap between the boxes.
            AbsR[i][j] = std::fabs(R[i][j]) + 1e-6f;
        }
    Vec3 tw = b.p0 - a.p0;
    float t[3] = {Dot(tw, ax[0]), Dot(tw, ax[1]), Dot(tw, ax[2])};
    // The boxes are apart if their centres lie farther apart along some axis than the two
    // projected half sizes together. The candidates are the 3 axes of a, the 3 of b and the 9
    // cross products of one from each, and the first gap found ends the test.
    for (int i = 0; i < 3; ++i) {
        float rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j];
        if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The cross product is not normalised; both sides of the comparison carry the same
            // factor, so the result is unaffected.
            float ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
            float rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
            if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
        }
    return true;
}

// Smallest t >= 0 with |origin + dir t - centre| = r, for an origin outside the sphere.
bool RaySphere(Vec3 o, Vec3 d, Vec3 c, float r, float& t) {
    Vec3 m = o - c;
    float b = Dot(m, d), cc = m.SqrLength() - r * r;
    // Outside the sphere and heading away from its centre, the ray cannot hit.
    if (cc > 0 && b > 0) return false;
    float disc = b * b - cc;
    if (disc < 0) return false;
    // `d` must be a unit vector, as the quadratic's leading term is taken as 1. From the origin
    // along x to a sphere of radius 1 at x = 5, b = -5, cc = 24 and the root is 1, so t = 4.
    t = std::max(-b - std::sqrt(disc), 0.0f);
    return true;
}

// Takes the nearest hit among the two end spheres and the side of the cylinder between them. The
// cylinder's flat ends need no test, since they lie inside the spheres. The origin must be outside
// the capsule, which RayCast checks first.
bool RayCapsule(Vec3 o, Vec3 d, Vec3 p0, Vec3 p1, float r, float& best) {
    bool hit = false;
    best = INFINITY;
    float t;
    if (RaySphere(o, d, p0, r, t) && t < best) best = t, hit = true;
    if (RaySphere(o, d, p1, r, t) && t < best) best = t, hit = true;
    Vec3 axis = p1 - p0;
    float len = axis.Length();
    if (len > 1e-6f) {
        Vec3 u = axis / len;
        Vec3 m = o - p0;
        // Removing the part along the axis leaves a ray against a circle in the plane across it. A
        // ray parallel to the axis has almost nothing left in qa, and only the end spheres can
        // stop it.
        Vec3 a = d - u * Dot(d, u), b = m - u * Dot(m, u);
        float qa = a.SqrLength(), qb = 2 * Dot(a, b), qc = b.SqrLength() - r * r;
        float disc = qb * qb - 4 * qa * qc;
        if (qa > 1e-12f && disc >= 0) {
            float tc = (-qb - std::sqrt(disc)) / (2 * qa);
            float along = Dot(m + d * tc, u);
            if (tc >= 0 && along >= 0 && along <= len && tc < best) best = tc, hit = true;
        }
    }
    return hit;
}

bool RayBox(const WorldShape& box, Vec3 o, Vec3 d, float& t) {
    Quat inv = box.rotation.Inverse();
    // Rotation keeps lengths, so a distance found in the box's frame is also the distance in the
    // world.
    Vec3 lo = inv * (o - box.p0), ld = inv * d;
    float o3[3] = {lo.x, lo.y, lo.z}, d3[3] = {ld.x, ld.y, ld.z};
    float h3[3] = {box.halfExtents.x, box.halfExtents.y, box.halfExtents.z};
    float tmin = -INFINITY, tmax = INFINITY;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces either stays between them, and sets no limit, or
        // misses the box.
        if (std::fabs(d3[i]) < 1e-9f) {
            if (o3[i] < -h3[i] || o3[i] > h3[i]) return false;
            continue;
        }
        float t1 = (-h3[i] - o3[i]) / d3[i], t2 = (h3[i] - o3[i]) / d3[i];
        if (t1 > t2) std::swap(t1, t2);
        // The ray is in the box while it is between all three pairs of faces, so the latest entry
        // and the earliest exit count. From x = -3 along x, a box of half extent 1 at the origin
        // is entered at 2 and left at 4.
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (tmin < 0) return false;  // starts inside, or the box lies behind
    t = tmin;
    return true;
}

bool IsRound(Kind k) { return k == Kind::Sphere || k == Kind::Capsule; }

}  // namespace

Bounds BoundsOf(const WorldShape& s) {
    if (IsRound(s.kind)) {
        // Both p0 and p1 are read for a sphere too, so whoever fills in the shape must set them
        // equal.
        Vec3 r{s.radius, s.radius, s.radius};
        Vec3 lo{std::min(s.p0.x, s.p1.x), std::min(s.p0.y, s.p1.y), std::min(s.p0.z, s.p1.z)};
        Vec3 hi{std::max(s.p0.x, s.p1.x), std::max(s.p0.y, s.p1.y), std::max(s.p0.z, s.p1.z)};
        return {lo - r, hi + r};
    }
    Vec3 e{0, 0, 0};
    for (Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) {
        Vec3 w = s.rotation * axis;
        // `axis` has a single 1 in it, so this picks the half extent belonging to that axis.
        float h = axis.x * s.halfExtents.x + axis.y * s.halfExtents.y + axis.z * s.halfExtents.z;
        e += Vec3{std::fabs(w.x), std::fabs(w.y), std::fabs(w.z)} * h;
    }
    return {s.p0 - e, s.p0 + e};
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
    if (IsRound(a.kind) && IsRound(b.kind)) {
        float r = a.radius + b.radius;
        // Comparing with <= makes shapes that just touch count as overlapping.
        return SegmentSegmentDist2(a.p0, a.p1, b.p0, b.p1) <= r * r;
    }
    if (a.kind == Kind::Box && b.kind == Kind::Box) return BoxBox(a, b);
    const WorldShape& box = a.kind == Kind::Box ? a : b;
    const WorldShape& round = a.kind == Kind::Box ? b : a;
    return SegmentBoxDist2(box, round.p0, round.p1) <= round.radius * round.radius;
}

bool RayCast(const WorldShape& s, Vec3 origin, Vec3 direction, float maxDistance, float& distance) {
    float t = 0;
    bool hit = false;
    switch (s.kind) {
        case Kind::Sphere:
            // The origin must be strictly outside; RaySphere would otherwise report a hit at 0
            // from within.
            hit = (origin - s.p0).SqrLength() > s.radius * s.radius &&
                  RaySphere(origin, direction, s.p0, s.radius, t);
            break;
        case Kind::Capsule: {
            Vec3 c = ClosestOnSegment(origin, s.p0, s.p1);
            hit = (origin - c).SqrLength() > s.radius * s.radius &&
                  RayCapsule(origin, direction, s.p0, s.p1, s.radius, t);
            break;
        }
        case Kind::Box:
            hit = RayBox(s, origin, direction, t);
            break;
    }
    // `distance` is written only on a hit within range and is otherwise left as the caller had it.
    if (!hit || t > maxDistance) return false;
    distance = t;
    return true;
}

}  // namespace fw
