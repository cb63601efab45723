/*
 * Sweeps elliptical rings into flat-shaded, skinned tubes, and separately makes a flat disc with a
 * colour gradient. A loft first places the points of its rings, then joins neighbouring rings with
 * two triangles per side and caps the wide ends. Both steps go through Triangle, which settles
 * winding, normal and colour, so Loft need not care about corner order. The triangles of
 * successive calls gather in mesh_ until Finish moves it out.
 */
#include "content/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace fw::content {

Skin Between(int a, int b, float t) {
    // Clamping keeps both weights within 0..1 and their sum at 1. Bone numbers are stored in a
    // byte, so they must lie in 0..255.
    t = Clamp01(t);
    Skin s;
    s.joints = {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), 0, 0};
    s.weights = {1 - t, t, 0, 0};
    return s;
}

Skin Only(int bone) { return Between(bone, bone, 0); }

Paint Solid(Color c) {
    return [c](Vec3, Vec3) { return c; };
}

void MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 inside, const Skin& sa, const Skin& sb,
                           const Skin& sc, const Paint& paint) {
    Vec3 n = Cross(b - a, c - a);
    // Slivers have no usable normal. They are expected: where a ring shrinks to a point, one of
    // the two triangles on each side collapses.
    if (n.SqrLength() < 1e-14f) return;
    const Vec3 centre = (a + b + c) / 3;
    const Skin* skins[3] = {&sa, &sb, &sc};
    Vec3 corners[3] = {a, b, c};
    // The normal points back toward `inside`, so two corners swap to reverse the winding. Their
    // skins must swap with them, or vertices would follow the wrong bones.
    if (Dot(n, centre - inside) < 0) {
        std::swap(corners[1], corners[2]);
        std::swap(skins[1], skins[2]);
        n = -n;
    }
    n = n.Normalized();
    const Color colour = paint(centre, n);
    for (int i = 0; i < 3; ++i) {
        MeshVertex v;
        v.position = corners[i];
        v.normal = n;
        v.color = colour;
        v.joints = skins[i]->joints;
        v.weights = skins[i]->weights;
        mesh_.indices.push_back(static_cast<std::uint32_t>(mesh_.vertices.size()));
        mesh_.vertices.push_back(v);
    }
}

void MeshBuilder::Loft(const std::vector<Ring>& rings, int sides, Vec3 side, const Paint& paint) {
    if (rings.size() < 2 || sides < 3) return;
    const std::size_t n = rings.size();
    std::vector<std::vector<Vec3>> points(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The direction at a ring runs from the ring before to the ring after, which mitres bends;
        // the end rings use their single neighbour.
        const Vec3 ahead = rings[std::min(i + 1, n - 1)].centre - rings[i == 0 ? 0 : i - 1].centre;
        const Vec3 dir = ahead.Normalized();
        Vec3 x = (side - dir * Dot(side, dir)).Normalized();
        // A unit vector has squared length 1, so less than 0.5 means `side` ran along the loft and
        // left nothing to normalise.
        if (x.SqrLength() < 0.5f) x = Cross(dir, {0, 1, 0}).Normalized();
        const Vec3 y = Cross(dir, x);
        const Ring& r = rings[i];
        for (int k = 0; k < sides; ++k) {
            // The half step turns flats, not corners, toward the axes: 4 sides put points at 45,
            // 135, 225 and 315 degrees.
            const float a = 2 * kPi * (static_cast<float>(k) + 0.5f + r.twist) / static_cast<float>(sides);
            const float sa = std::sin(a);
            // With jag 0.3, odd points stand at 1.3 of the radius and even ones at 0.9. An even
            // `sides` keeps the alternation unbroken where the ring closes.
            const float fur = 1 + (k % 2 == 1 ? r.jag : -r.jag / 3);
            const float across = r.rx * (1 - r.keel * std::max(0.0f, -sa)) * fur;
            const float high = (sa < 0 && r.ryLow >= 0 ? r.ryLow : r.ry) * fur;
            points[i].push_back(r.centre + x * (std::cos(a) * across) + y * (sa * high));
        }
    }
    const auto s = static_cast<std::size_t>(sides);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Vec3 inside = (rings[i].centre + rings[i + 1].centre) * 0.5f;
        for (std::size_t k = 0; k < s; ++k) {
            const std::size_t k1 = (k + 1) % s;
            Triangle(points[i][k], points[i][k1], points[i + 1][k1], inside, rings[i].skin, rings[i].skin,
                     rings[i + 1].skin, paint);
            Triangle(points[i][k], points[i + 1][k1], points[i + 1][k], inside, rings[i].skin,
                     rings[i + 1].skin, rings[i + 1].skin, paint);
        }
    }
    for (std::size_t end : {std::size_t{0}, n - 1}) {
        const Ring& r = rings[end];
        if (std::max(r.rx, r.ry) < 1e-3f) continue;
        // The neighbouring ring's centre lies behind the cap, so the cap faces out of the tube.
        const Vec3 inside = rings[end == 0 ? 1 : n - 2].centre;
        for (std::size_t k = 0; k < s; ++k)
            Triangle(r.centre, points[end][k], points[end][(k + 1) % s], inside, r.skin, r.skin, r.skin,
                     paint);
    }
}

// Moves the mesh out, so take the result once, after the last triangle.
MeshData MeshBuilder::Finish() {
    mesh_.RecomputeBounds();
    return std::move(mesh_);
}

}  // namespace fw::content

namespace fw::content {

MeshData FlatDisc(float radius, int sides, Color centre, Color rim) {
    MeshData m;
    MeshVertex mid;
    mid.color = centre;
    m.vertices.push_back(mid);
    for (int k = 0; k < sides; ++k) {
        const float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(sides);
        MeshVertex v;
        v.position = {radius * std::cos(a), 0, radius * std::sin(a)};
        v.color = rim;
        m.vertices.push_back(v);
    }
    for (int k = 0; k < sides; ++k) {
        // Counter-clockwise seen from above.
        m.indices.insert(m.indices.end(), {0, static_cast<std::uint32_t>(1 + (k + 1) % sides),
                                           static_cast<std::uint32_t>(1 + k)});
    }
    m.RecomputeBounds();
    return m;
}

}  // namespace fw::content
