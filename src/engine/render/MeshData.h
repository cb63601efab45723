// Geometry as the game makes it and the renderer uploads it: indexed triangles, counter-clockwise when
// seen from outside, in the owning object's local space. Units: metres. Shared between objects through
// std::shared_ptr<const MeshData>; a mesh does not change once handed to a renderer component (make a
// new one instead), so the renderer may upload it once per pointer.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"

namespace fw {

struct MeshVertex {
    Vec3 position;
    Vec3 normal{0, 1, 0};
    Color color{1, 1, 1, 1};  // linear RGB, multiplied with the material tint
    Vec2 uv;
    // Skinning: up to four bones of the mesh's skeleton and their weights (summing to 1). Unused on
    // meshes that are not skinned.
    std::array<std::uint8_t, 4> joints{0, 0, 0, 0};
    std::array<float, 4> weights{1, 0, 0, 0};
};

// A vertex as the renderer uploads it, 36 bytes: the normal, colour and weights as normalised bytes,
// which is all the precision drawing needs.
struct PackedVertex {
    Vec3 position;
    std::array<std::int8_t, 4> normal{0, 127, 0, 0};
    std::array<std::uint8_t, 4> color{255, 255, 255, 255};
    Vec2 uv;
    std::array<std::uint8_t, 4> joints{0, 0, 0, 0};
    std::array<std::uint8_t, 4> weights{255, 0, 0, 0};
};
static_assert(sizeof(PackedVertex) == 36);

PackedVertex Pack(const MeshVertex& v);

struct MeshData {
    std::vector<MeshVertex> vertices;
    // A large static mesh kept for the run (the ground) may hold its vertices packed instead, at half the
    // memory; `vertices` is then empty, and positions are read through PositionAt.
    std::vector<PackedVertex> packed;
    std::vector<std::uint32_t> indices;  // three per triangle
    // An index list many meshes share (ground tiles of one size, each the same grid): when set, it is
    // used in place of `indices`.
    std::shared_ptr<const std::vector<std::uint32_t>> sharedIndices;
    // Axis-aligned bounds in local space, for culling; Recompute after filling vertices.
    Vec3 boundsMin, boundsMax;

    void RecomputeBounds();
    const std::vector<std::uint32_t>& Indices() const { return sharedIndices ? *sharedIndices : indices; }
    std::size_t vertexCount() const { return packed.empty() ? vertices.size() : packed.size(); }
    Vec3 PositionAt(std::size_t i) const {
        return packed.empty() ? vertices[i].position : packed[i].position;
    }
    Vec3 boundsCenter() const { return (boundsMin + boundsMax) * 0.5f; }
    float boundsRadius() const { return (boundsMax - boundsMin).Length() * 0.5f; }
};

using MeshPtr = std::shared_ptr<const MeshData>;

}  // namespace fw
