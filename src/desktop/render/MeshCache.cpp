/*
 * Keeps GPU copies of meshes, made on first request and found again by the address of their
 * MeshData. Upload packs the vertices, records their layout in a vertex array and, for large
 * meshes, regroups the triangles into spatial chunks with bounds of their own. Get stamps an entry
 * with the current frame, and Sweep advances that frame and drops entries that are orphaned or
 * idle. Uploading and dropping both call GL, so the context must be current for each.
 */
#include "desktop/render/MeshCache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "desktop/render/WorldShaders.h"

namespace fw {
namespace {

// Records the buffer bound to GL_ARRAY_BUFFER into the bound vertex array, so both have to be
// bound before this is called.
void Attribute(GLuint location, GLint count, GLenum type, bool normalized, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, count, type, normalized ? GL_TRUE : GL_FALSE, sizeof(PackedVertex),
                          reinterpret_cast<const void*>(offset));
}

// The indices regrouped by the grid cell (over the bounds' x and z) each triangle's centre falls in,
// with the cells' runs and bounds.
std::vector<std::uint32_t> Chunked(const MeshData& mesh, std::vector<GpuMesh::Chunk>& chunks) {
    const std::vector<std::uint32_t>& indices = mesh.Indices();
    const std::size_t triangles = indices.size() / 3;
    const Vec3 lo = mesh.boundsMin, span = mesh.boundsMax - mesh.boundsMin;
    auto cellOf = [&](std::size_t t) {
        Vec3 c;
        for (int k = 0; k < 3; ++k) c = c + mesh.PositionAt(indices[t * 3 + static_cast<std::size_t>(k)]);
        c = c / 3;
        auto axis = [](float v, float from, float size) {
            // A centre on the far edge gives exactly kChunkGrid, which the clamp brings back to
            // the last cell. A mesh flat along an axis has size 0 there and uses cell 0, avoiding
            // a division by zero.
            return size > 0 ? std::clamp(static_cast<int>((v - from) / size * kChunkGrid), 0, kChunkGrid - 1)
                            : 0;
        };
        return axis(c.z, lo.z, span.z) * kChunkGrid + axis(c.x, lo.x, span.x);
    };
    // Cells are stored row by row, z choosing the row and x the column. A triangle goes whole into
    // the one cell that holds its centre.
    std::vector<std::vector<std::uint32_t>> cells(kChunkGrid * kChunkGrid);
    for (std::size_t t = 0; t < triangles; ++t) {
        auto& cell = cells[static_cast<std::size_t>(cellOf(t))];
        cell.insert(cell.end(), indices.begin() + static_cast<std::ptrdiff_t>(t * 3),
                    indices.begin() + static_cast<std::ptrdiff_t>(t * 3 + 3));
    }
    std::vector<std::uint32_t> out;
    out.reserve(indices.size());
    for (const auto& cell : cells) {
        if (cell.empty()) continue;
        // The bounds come from the cell's vertices rather than the grid square, because triangles
        // can reach over its edges and the grid ignores height.
        Vec3 mn = mesh.PositionAt(cell[0]), mx = mn;
        for (std::uint32_t i : cell) {
            const Vec3 p = mesh.PositionAt(i);
            mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
            mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
        }
        // `out` has not yet received this cell, so its size is the run's first index. The sphere
        // sits at the middle of the box with half its diagonal as radius: a box of 2 by 1 by 2 has
        // diagonal 3 and radius 1.5.
        chunks.push_back({static_cast<GLsizei>(out.size()), static_cast<GLsizei>(cell.size()),
                          (mn + mx) * 0.5f, (mx - mn).Length() * 0.5f});
        out.insert(out.end(), cell.begin(), cell.end());
    }
    return out;
}

}  // namespace

std::unique_ptr<GpuMesh> Upload(const MeshData& mesh) {
    const std::vector<std::uint32_t>& meshIndices = mesh.Indices();
    if (mesh.vertexCount() == 0 || meshIndices.empty()) return nullptr;
    std::vector<PackedVertex> converted;
    // A mesh that already carries packed vertices is uploaded from them directly, and `converted`
    // stays empty.
    if (mesh.packed.empty()) {
        converted.reserve(mesh.vertices.size());
        for (const MeshVertex& v : mesh.vertices) converted.push_back(Pack(v));
    }
    const std::vector<PackedVertex>& packed = mesh.packed.empty() ? converted : mesh.packed;
    auto gpu = std::make_unique<GpuMesh>();
    gpu->vao = gl::MakeVertexArray();
    gpu->vertices = gl::MakeBuffer();
    gpu->indices = gl::MakeBuffer();
    glBindVertexArray(gpu->vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vertices.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
                 packed.data(), GL_STATIC_DRAW);
    Attribute(kAttrPosition, 3, GL_FLOAT, false, offsetof(PackedVertex, position));
    // Normalised attributes reach the shader as fractions: a normal byte of 127 becomes 1.0, and
    // so does a colour or weight of 255. Joints are indices, so they are passed unscaled and 3
    // arrives as 3.0.
    Attribute(kAttrNormal, 3, GL_BYTE, true, offsetof(PackedVertex, normal));
    Attribute(kAttrColor, 4, GL_UNSIGNED_BYTE, true, offsetof(PackedVertex, color));
    Attribute(kAttrUv, 2, GL_FLOAT, false, offsetof(PackedVertex, uv));
    Attribute(kAttrJoints, 4, GL_UNSIGNED_BYTE, false, offsetof(PackedVertex, joints));
    Attribute(kAttrWeights, 4, GL_UNSIGNED_BYTE, true, offsetof(PackedVertex, weights));
    std::vector<std::uint32_t> chunked;
    // Smaller meshes keep their index order and leave `chunks` empty.
    if (meshIndices.size() / 3 > kChunkedTriangles) chunked = Chunked(mesh, gpu->chunks);
    const std::vector<std::uint32_t>& indices = chunked.empty() ? meshIndices : chunked;
    // The element buffer binding is stored in the vertex array, so this must happen while `vao` is
    // bound. Unbinding the array afterwards keeps later index buffer bindings from changing it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->indices.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    gpu->indexCount = static_cast<GLsizei>(meshIndices.size());
    gpu->boundsCenter = mesh.boundsCenter();
    gpu->boundsRadius = mesh.boundsRadius();
    return gpu;
}

const GpuMesh* MeshCache::Get(const MeshPtr& mesh) {
    if (!mesh) return nullptr;
    auto it = meshes_.find(mesh.get());
    // The address alone is not proof of identity, since a new mesh can be allocated where a freed
    // one was. The weak pointer settles it: once the old mesh is gone, lock() gives null and
    // cannot equal `mesh`.
    if (it != meshes_.end() && it->second.source.lock() == mesh) {
        it->second.lastUsed = frame_;
        return it->second.gpu.get();
    }
    // A new mesh at the address of one that is gone, or a first sight.
    Entry& e = meshes_[mesh.get()];
    e.source = mesh;
    // Replacing an entry deletes the previous GPU mesh. An empty mesh stores null, so it is not
    // uploaded again on the next request.
    e.gpu = Upload(*mesh);
    e.lastUsed = frame_;
    return e.gpu.get();
}

const GpuMesh& MeshCache::Shape(const ShapeFit& fit) {
    // Heights are rounded to twentieths: 1.5 and 1.52 both give 30 and share the mesh built for
    // whichever came first.
    const std::pair<int, int> key{static_cast<int>(fit.kind),
                                  static_cast<int>(std::lround(fit.capsuleHeight * 20))};
    auto& slot = shapes_[key];
    if (!slot) {
        switch (fit.kind) {
            case ShapeRenderer::Kind::Box:
                slot = Upload(UnitBox());
                break;
            case ShapeRenderer::Kind::Sphere:
                slot = Upload(UnitSphere());
                break;
            case ShapeRenderer::Kind::Capsule:
                slot = Upload(UnitCapsule(fit.capsuleHeight));
                break;
            case ShapeRenderer::Kind::Plane:
                slot = Upload(UnitPlane());
                break;
        }
    }
    return *slot;
}

void MeshCache::Sweep(long idleFrames) {
    ++frame_;
    // With `idleFrames` at 2, a mesh last requested in frame 10 survives the sweeps into frames 11
    // and 12 and goes in the one into 13. A live mesh dropped this way is uploaded again by its
    // next Get.
    std::erase_if(meshes_, [&](const auto& entry) {
        return entry.second.source.expired() || frame_ - entry.second.lastUsed > idleFrames;
    });
}

}  // namespace fw
