/*
 * Packs full-precision vertices into normalised bytes and measures a mesh's box, through
 * PositionAt so that packed and unpacked meshes work alike.
 */
#include "engine/render/MeshData.h"

#include <algorithm>
#include <cmath>

namespace fw {

namespace {

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255)); }
// Scaling by 127 keeps both signs symmetrical and zero exact: -1 gives -127, never -128.
std::int8_t SignedByte(float v) {
    return static_cast<std::int8_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 127));
}

}  // namespace

PackedVertex Pack(const MeshVertex& v) {
    // A zero normal has no direction to normalise, so it becomes straight up.
    const Vec3 n = v.normal.SqrLength() > 0 ? v.normal.Normalized() : Vec3{0, 1, 0};
    return {v.position,
            {SignedByte(n.x), SignedByte(n.y), SignedByte(n.z), 0},
            {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)},
            v.uv,
            v.joints,
            {Byte(v.weights[0]), Byte(v.weights[1]), Byte(v.weights[2]), Byte(v.weights[3])}};
}

void MeshData::RecomputeBounds() {
    const std::size_t n = vertexCount();
    if (n == 0) {
        boundsMin = boundsMax = {};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box.
    boundsMin = boundsMax = PositionAt(0);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 p = PositionAt(i);
        boundsMin = {std::min(boundsMin.x, p.x), std::min(boundsMin.y, p.y), std::min(boundsMin.z, p.z)};
        boundsMax = {std::max(boundsMax.x, p.x), std::max(boundsMax.y, p.y), std::max(boundsMax.z, p.z)};
    }
}

}  // namespace fw
