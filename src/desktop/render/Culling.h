// What of the world reaches the GPU: a sphere against the view frustum, and the copies of an instanced
// mesh sorted into near (full mesh) and far (detail mesh) lists after frustum, distance and density cuts.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/Mat4.h"
#include "engine/Math.h"

namespace fw {

class InstancedMesh;

// The six planes of a view-projection matrix, normals pointing inwards (a x + b y + c z + d >= 0 inside).
struct Frustum {
    std::array<std::array<float, 4>, 6> planes{};

    static Frustum Of(const Mat4& viewProjection);
    bool SphereVisible(Vec3 centre, float radius) const;
};

struct InstanceCut {
    std::vector<Mat4> near, far;  // world matrices of the copies drawn with the mesh and with its LOD
    std::size_t culled = 0;       // outside the frustum or past the draw distance
    std::size_t thinned = 0;      // left out by the vegetation density
};

// The longest axis of a transform's linear part, to grow bounding spheres with.
float LargestScale(const Mat4& m);

// `owner` is the instanced mesh's local-to-world matrix. `density` (0..1) keeps that fraction of a
// thinnable mesh's copies, spread evenly through the list; `distanceScale` scales both distances.
// A mesh without an LOD mesh draws its far copies in `near`.
void CutInstances(const InstancedMesh& mesh, const Mat4& owner, const Frustum& frustum, Vec3 eye,
                  float density, float distanceScale, InstanceCut& out);

}  // namespace fw
