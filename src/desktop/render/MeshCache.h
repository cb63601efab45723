// Meshes on the GPU, uploaded once per MeshData (meshes do not change once handed to a renderer) and
// dropped once the last owner lets go, plus the unit meshes of the ShapeRenderer kinds. Attribute
// locations are those of the world shaders (WorldShaders.h).
#pragma once

#include <map>
#include <memory>
#include <vector>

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
    // A large mesh (terrain) is cut into square pieces of ground, each a run of the index buffer with
    // bounds of its own, so that the view and the shadow map draw only the pieces they see.
    struct Chunk {
        GLsizei first, count;  // indices
        Vec3 centre;
        float radius;
    };
    std::vector<Chunk> chunks;
};

// Meshes with more triangles than this are cut into chunks of a grid this many cells a side.
inline constexpr std::size_t kChunkedTriangles = 4096;
inline constexpr int kChunkGrid = 8;

class MeshCache {
public:
    // Null for an empty mesh. Valid until the next Sweep.
    const GpuMesh* Get(const MeshPtr& mesh);
    const GpuMesh& Shape(const ShapeFit& fit);
    // Once a frame: forgets meshes whose MeshData is gone, and lets go of the GPU copy of one that has not
    // been drawn for `idleFrames` frames (the levels not in play keep their meshes for the run; a level
    // played again uploads them anew).
    void Sweep(long idleFrames = kIdleFrames);
    static constexpr long kIdleFrames = 300;
    std::size_t size() const { return meshes_.size(); }

private:
    struct Entry {
        std::weak_ptr<const MeshData> source;
        std::unique_ptr<GpuMesh> gpu;
        long lastUsed = 0;
    };
    long frame_ = 0;
    std::map<const MeshData*, Entry> meshes_;
    std::map<std::pair<int, int>, std::unique_ptr<GpuMesh>> shapes_;  // kind, capsule height in 20ths
};

std::unique_ptr<GpuMesh> Upload(const MeshData& mesh);

}  // namespace fw
