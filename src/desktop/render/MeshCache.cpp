#include "desktop/render/MeshCache.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "desktop/render/WorldShaders.h"

namespace fw {
namespace {

struct GpuVertex {
    float position[3];
    float normal[3];
    std::uint8_t color[4];
    float uv[2];
    std::uint8_t joints[4];
    float weights[4];
};

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255)); }

void Attribute(GLuint location, GLint count, GLenum type, bool normalized, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, count, type, normalized ? GL_TRUE : GL_FALSE, sizeof(GpuVertex),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

std::unique_ptr<GpuMesh> Upload(const MeshData& mesh) {
    if (mesh.vertices.empty() || mesh.indices.empty()) return nullptr;
    std::vector<GpuVertex> packed;
    packed.reserve(mesh.vertices.size());
    for (const MeshVertex& v : mesh.vertices) {
        packed.push_back({{v.position.x, v.position.y, v.position.z},
                          {v.normal.x, v.normal.y, v.normal.z},
                          {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)},
                          {v.uv.x, v.uv.y},
                          {v.joints[0], v.joints[1], v.joints[2], v.joints[3]},
                          {v.weights[0], v.weights[1], v.weights[2], v.weights[3]}});
    }
    auto gpu = std::make_unique<GpuMesh>();
    gpu->vao = gl::MakeVertexArray();
    gpu->vertices = gl::MakeBuffer();
    gpu->indices = gl::MakeBuffer();
    glBindVertexArray(gpu->vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vertices.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(GpuVertex)), packed.data(),
                 GL_STATIC_DRAW);
    Attribute(kAttrPosition, 3, GL_FLOAT, false, offsetof(GpuVertex, position));
    Attribute(kAttrNormal, 3, GL_FLOAT, false, offsetof(GpuVertex, normal));
    Attribute(kAttrColor, 4, GL_UNSIGNED_BYTE, true, offsetof(GpuVertex, color));
    Attribute(kAttrUv, 2, GL_FLOAT, false, offsetof(GpuVertex, uv));
    Attribute(kAttrJoints, 4, GL_UNSIGNED_BYTE, false, offsetof(GpuVertex, joints));
    Attribute(kAttrWeights, 4, GL_FLOAT, false, offsetof(GpuVertex, weights));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->indices.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    gpu->indexCount = static_cast<GLsizei>(mesh.indices.size());
    gpu->boundsCenter = mesh.boundsCenter();
    gpu->boundsRadius = mesh.boundsRadius();
    return gpu;
}

const GpuMesh* MeshCache::Get(const MeshPtr& mesh) {
    if (!mesh) return nullptr;
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end() && it->second.source.lock() == mesh) return it->second.gpu.get();
    // A new mesh at the address of one that is gone, or a first sight.
    Entry& e = meshes_[mesh.get()];
    e.source = mesh;
    e.gpu = Upload(*mesh);
    return e.gpu.get();
}

const GpuMesh& MeshCache::Shape(const ShapeFit& fit) {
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

void MeshCache::Sweep() {
    std::erase_if(meshes_, [](const auto& entry) { return entry.second.source.expired(); });
}

}  // namespace fw
