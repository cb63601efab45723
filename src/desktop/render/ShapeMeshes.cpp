/*
 * Generates the meshes for the shape kinds and chooses which one a shape uses. Boxes and planes
 * are put together from Quad, spheres and capsules from Round, and each builder ends by
 * recomputing the bounds. FitShape moves as much of a shape's size as it can into the scale, so
 * that many shapes can share one mesh.
 */
#include "desktop/render/ShapeMeshes.h"

#include <algorithm>
#include <cmath>

namespace fw {
namespace {

// The corners must run counter-clockwise around `normal` by the right-hand rule, since the two
// triangles 0 1 2 and 0 2 3 keep that order. Faces don't share vertices, which keeps box edges
// hard.
void Quad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (Vec3 p : {a, b, c, d}) {
        MeshVertex v;
        v.position = p;
        v.normal = normal;
        m.vertices.push_back(v);
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

// Rings from the top pole to the bottom one; the upper half is lifted by `halfCore` and the lower half
// lowered, with a cylinder between (a capsule; a sphere when `halfCore` is 0).
MeshData Round(float radius, float halfCore, int segments, int rings) {
    MeshData m;
    // `rings` should be even: 12 gives half 6, and theta is then exactly a quarter turn at the
    // doubled row.
    const int half = rings / 2;
    for (int i = 0; i <= rings + 1; ++i) {
        // Row `half` and `half + 1` sit on the equator, one lifted and one lowered.
        const int ring = i <= half ? i : i - 1;
        const float theta = kPi * static_cast<float>(ring) / static_cast<float>(rings);
        const float lift = i <= half ? halfCore : -halfCore;
        // One column more than `segments`: the last repeats the first position with u = 1, so the
        // texture closes without running backwards.
        for (int j = 0; j <= segments; ++j) {
            const float phi = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
            const Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            MeshVertex v;
            v.position = n * radius + Vec3{0, lift, 0};
            v.normal = n;
            v.uv = {static_cast<float>(j) / static_cast<float>(segments),
                    static_cast<float>(i) / static_cast<float>(rings + 1)};
            m.vertices.push_back(v);
        }
    }
    // There are rings + 2 rows, hence rings + 1 bands; in a sphere the band between the two
    // equator rows has no height.
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(rings + 1); ++i)
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
            const std::uint32_t a = i * row + j, b = a + 1, c = a + row, d = c + 1;
            // Counter-clockwise seen from outside.
            for (std::uint32_t k : {a, b, d, a, d, c}) m.indices.push_back(k);
        }
    m.RecomputeBounds();
    return m;
}

}  // namespace

MeshData UnitBox() {
    MeshData m;
    const float h = 0.5f;
    Quad(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
    Quad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
    Quad(m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
    Quad(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
    Quad(m, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
    Quad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
    m.RecomputeBounds();
    return m;
}

MeshData UnitSphere(int segments, int rings) { return Round(0.5f, 0, segments, rings); }

// A height of 2 gives a half core of 0.5, so the poles lie at +1 and -1. Heights below 1 fall back
// to the sphere.
MeshData UnitCapsule(float height, int segments, int rings) {
    return Round(0.5f, std::max(height - 1, 0.0f) * 0.5f, segments, rings);
}

MeshData UnitPlane() {
    MeshData m;
    Quad(m, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}, {0, 1, 0});
    m.RecomputeBounds();
    return m;
}

ShapeFit FitShape(const ShapeRenderer& shape) {
    const Vec3 s = shape.size;
    switch (shape.kind) {
        case ShapeRenderer::Kind::Sphere:
            // Only x counts for a sphere; y and z are ignored.
            return {shape.kind, 0, {s.x, s.x, s.x}};
        case ShapeRenderer::Kind::Capsule: {
            const float d = std::max(s.x, 1e-4f);
            // Rounding limits how many capsule meshes exist. A size of x 0.5 and y 0.93 is 1.86
            // diameters, rounded to 1.85, so it draws 0.925 tall.
            const float height = std::max(1.0f, std::round(s.y / d * 20) / 20);
            return {shape.kind, height, {d, d, d}};
        }
        case ShapeRenderer::Kind::Plane:
            return {shape.kind, 0, {s.x, 1, s.z}};
        case ShapeRenderer::Kind::Box:
            break;
    }
    return {ShapeRenderer::Kind::Box, 0, s};
}

}  // namespace fw
