/*
 * Decides which spheres and instanced copies are worth drawing. Frustum::Of turns a matrix into
 * six planes, and CutInstances tests each copy's bounding sphere against them after thinning by
 * density. Survivors are sorted by distance and split between the full and the detail mesh.
 */
#include "desktop/render/Culling.h"

#include <algorithm>
#include <cmath>

#include "engine/render/InstancedMesh.h"

namespace fw {

float LargestScale(const Mat4& m) {
    float largest = 0;
    for (int c = 0; c < 3; ++c)
        largest = std::max(largest, Vec3{m.at(0, c), m.at(1, c), m.at(2, c)}.Length());
    return largest;
}

Frustum Frustum::Of(const Mat4& m) {
    Frustum f;
    // Gribb & Hartmann: each plane is the fourth row plus or minus one of the first three.
    for (int i = 0; i < 3; ++i)
        for (int sign = 0; sign < 2; ++sign) {
            auto& p = f.planes[static_cast<std::size_t>(i * 2 + sign)];
            const float s = sign ? -1.0f : 1.0f;
            for (int c = 0; c < 4; ++c) p[static_cast<std::size_t>(c)] = m.at(3, c) + s * m.at(i, c);
            // Unit normals make the plane equation a distance in world units, which SphereVisible
            // compares with a radius.
            const float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            if (len > 0)
                for (float& v : p) v /= len;
        }
    return f;
}

// Errs towards visible: a sphere outside near a corner of the frustum may still pass all six
// planes.
bool Frustum::SphereVisible(Vec3 c, float radius) const {
    for (const auto& p : planes)
        if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius) return false;
    return true;
}

void CutInstances(const InstancedMesh& mesh, const Mat4& owner, const Frustum& frustum, Vec3 eye,
                  float density, float distanceScale, InstanceCut& out) {
    out.near.clear();
    out.far.clear();
    out.sorting.clear();
    out.culled = out.thinned = 0;
    if (!mesh.mesh) return;
    const Vec3 centre = mesh.mesh->boundsCenter();
    const float radius = mesh.mesh->boundsRadius();
    const float draw = mesh.drawDistance * distanceScale;
    const float lod = mesh.lodDistance * distanceScale;
    const float keep = mesh.thinnable ? std::clamp(density, 0.0f, 1.0f) : 1.0f;
    float carry = 0;  // error diffusion: keeps `keep` of every run of copies, evenly spaced
    for (std::size_t i = 0, n = mesh.InstanceCount(); i < n; ++i) {
        // Runs before any visibility test, so the choice depends on list order and density alone
        // and the same copies survive for camera and light. With `keep` 0.25 the carry reads 0.25,
        // 0.5, 0.75, 1.0 and the fourth copy stays. The small tolerance absorbs rounding in the
        // sum.
        carry += keep;
        if (carry < 1.0f - 1e-4f) {
            ++out.thinned;
            continue;
        }
        carry -= 1.0f;
        const Mat4 world = owner * mesh.InstanceAt(i);
        const Vec3 at = world.TransformPoint(centre);
        const float r = radius * LargestScale(world);
        const float distance = (at - eye).Length();
        // Measured to the sphere's near side, so a large copy stays until all of it is past the
        // limit.
        if (distance - r > draw || !frustum.SphereVisible(at, r)) {
            ++out.culled;
            continue;
        }
        out.sorting.push_back({distance, world});
        // The shaders read a copy's fade from the bottom row, which an upright copy leaves at 0.
        if (!mesh.fades.empty()) out.sorting.back().second.at(3, 0) = 1 - mesh.FadeOf(i);
    }
    std::sort(out.sorting.begin(), out.sorting.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, world] : out.sorting)
        (mesh.lodMesh && distance > lod ? out.far : out.near).push_back(world);
}

}  // namespace fw
