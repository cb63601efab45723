#include "engine/render/MeshData.h"

#include <algorithm>

namespace fw {

void MeshData::RecomputeBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = {};
        return;
    }
    boundsMin = boundsMax = vertices.front().position;
    for (const MeshVertex& v : vertices) {
        boundsMin = {std::min(boundsMin.x, v.position.x), std::min(boundsMin.y, v.position.y),
                     std::min(boundsMin.z, v.position.z)};
        boundsMax = {std::max(boundsMax.x, v.position.x), std::max(boundsMax.y, v.position.y),
                     std::max(boundsMax.z, v.position.z)};
    }
}

}  // namespace fw
