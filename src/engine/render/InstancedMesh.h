// Many copies of one mesh (trees, rocks, grass) in one draw: each instance is a matrix relative to the
// owning object. Copies farther from the camera than `lodDistance` draw `lodMesh` when there is one, and
// farther than `drawDistance` not at all. Units: metres.
#pragma once

#include <memory>
#include <vector>

#include "engine/Mat4.h"
#include "engine/Math.h"
#include "engine/Registry.h"
#include "engine/render/MeshData.h"

namespace fw {

class InstancedMesh : public Listed<InstancedMesh> {
public:
    MeshPtr mesh;
    MeshPtr lodMesh;
    std::vector<Mat4> instances;
    // A list shared with other sets (a level's props, dressed again on every load): when set, it is
    // drawn in place of `instances`, and no copy of it is made.
    std::shared_ptr<const std::vector<Mat4>> sharedInstances;
    float lodDistance = 40;
    float drawDistance = 120;
    Color tint{1, 1, 1, 1};
    bool castShadows = true;
    // Vegetation that the quality preset may thin out (every other copy, and so on).
    bool thinnable = false;

    const std::vector<Mat4>& Instances() const { return sharedInstances ? *sharedInstances : instances; }
};

}  // namespace fw
