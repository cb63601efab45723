// Meshes on the GPU, uploaded once per MeshData (meshes do not change once handed to a renderer) and
// dropped once the last owner lets go, plus the unit meshes of the ShapeRenderer kinds. Attribute
// locations are those of the world shaders (WorldShaders.h).
#pragma once

#include <map>
#include <memory>

#include "desktop/gl/GlObjects.h"
#include "desktop/render/ShapeMeshes.h"
#include "engine/render/MeshData.h"

namespace fw {

struct GpuMesh {
    gl::VertexArray vao;
    gl::Buffer vertices, indices;
    GLsizei indexCount = 0;
    Vec3 boundsCenter;
    float boundsRadius = 0;
};

class MeshCache {
public:
    // Null for an empty mesh. Valid until the next Sweep.
    const GpuMesh* Get(const MeshPtr& mesh);
    const GpuMesh& Shape(const ShapeFit& fit);
    // Forgets meshes whose MeshData is gone; once a frame.
    void Sweep();
    std::size_t size() const { return meshes_.size(); }

private:
    struct Entry {
        std::weak_ptr<const MeshData> source;
        std::unique_ptr<GpuMesh> gpu;
    };
    std::map<const MeshData*, Entry> meshes_;
    std::map<std::pair<int, int>, std::unique_ptr<GpuMesh>> shapes_;  // kind, capsule height in 20ths
};

std::unique_ptr<GpuMesh> Upload(const MeshData& mesh);

}  // namespace fw
