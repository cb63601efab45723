/*
 * Decides whether a block of bytes holds together as one Detour tile, by reading it in place
 * without changing or copying it. The checks run from the outside in: header fields first, then
 * the section sizes they imply, then the indices stored inside the sections. Each stage relies on
 * the one before, since the counts must be in range before they are multiplied and the total must
 * match before a section is read. The first check that fails ends the run with its reason.
 */
#include "engine/navigation/TileCheck.h"

#include <DetourNavMesh.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace fw {
namespace {

// Rounds up to a multiple of 4: 13 becomes 16, and 16 stays 16.
constexpr std::size_t Align4(std::size_t n) { return (n + 3) & ~std::size_t{3}; }
// Far beyond any level (a few hundred metres across, a few thousand polygons), far below overflow.
constexpr int kMaxCount = 1 << 20;
constexpr float kMaxCoordinate = 1e5f;
// A level's ground is a few hundred metres across: the polygon grid's cells cover the box.
constexpr float kMaxExtent = 2048.0f;
// Grid entries the tree's leaves may fill: a real tile's leaves each cover a cell or two.
constexpr double kMaxLeafCells = 1 << 24;

// Returns false so that a check can give its reason and leave in one statement; `why` may be null.
bool Fail(std::string* why, const char* what) {
    if (why) *why = what;
    return false;
}

// The isfinite test is needed besides the range test, because comparing NaN with the limit is
// false and would let it through.
bool Finite(const float* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i]) || std::fabs(v[i]) > kMaxCoordinate) return false;
    return true;
}

}  // namespace

bool CheckTile(const unsigned char* data, std::size_t size, std::string* why) {
    if (!data || size < sizeof(dtMeshHeader)) return Fail(why, "shorter than a tile header");
    if (reinterpret_cast<std::uintptr_t>(data) % alignof(dtMeshHeader) != 0) return Fail(why, "misaligned");
    const auto& h = *reinterpret_cast<const dtMeshHeader*>(data);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return Fail(why, "not a Detour tile");
    const int counts[] = {h.polyCount,       h.vertCount,      h.maxLinkCount, h.detailMeshCount,
                          h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
    // This comes before any size is worked out: a negative count would turn huge when cast to
    // size_t, and with the cap 3 * vertCount still fits an int.
    for (int c : counts)
        if (c < 0 || c > kMaxCount) return Fail(why, "a count out of range");
    // Detour threads its free links through the array, so it needs at least one.
    if (h.polyCount == 0 || h.vertCount < 3 || h.maxLinkCount < 1) return Fail(why, "an empty tile");
    // With 10 polygons and 2 connections the base must be 8, so polygons 8 and 9 are the off-mesh
    // ones.
    if (h.offMeshConCount > h.polyCount || h.offMeshBase != h.polyCount - h.offMeshConCount)
        return Fail(why, "off-mesh connections do not follow the polygons");
    if (!Finite(h.bmin, 3) || !Finite(h.bmax, 3) || h.bmin[0] > h.bmax[0] || h.bmin[1] > h.bmax[1] ||
        h.bmin[2] > h.bmax[2] || h.bmax[0] - h.bmin[0] > kMaxExtent || h.bmax[2] - h.bmin[2] > kMaxExtent)
        return Fail(why, "bounds are not a level's box");
    // The quantisation factor is divided by further down, so a tile with a tree needs one clearly
    // above zero; without a tree, zero passes.
    if (!std::isfinite(h.walkableHeight) || !std::isfinite(h.walkableRadius) ||
        !std::isfinite(h.walkableClimb) || !std::isfinite(h.bvQuantFactor) || h.bvQuantFactor < 0 ||
        (h.bvNodeCount > 0 && h.bvQuantFactor < 1e-3f))
        return Fail(why, "agent sizes are not numbers");

    // The sections in the order and alignment dtCreateNavMeshData writes them.
    std::size_t at = Align4(sizeof(dtMeshHeader));
    const std::size_t vertsAt = at;
    at += Align4(sizeof(float) * 3 * static_cast<std::size_t>(h.vertCount));
    const std::size_t polysAt = at;
    at += Align4(sizeof(dtPoly) * static_cast<std::size_t>(h.polyCount));
    // Links only take up room here: Detour builds them itself when the tile is added to a mesh.
    at += Align4(sizeof(dtLink) * static_cast<std::size_t>(h.maxLinkCount));
    const std::size_t detailMeshesAt = at;
    at += Align4(sizeof(dtPolyDetail) * static_cast<std::size_t>(h.detailMeshCount));
    const std::size_t detailVertsAt = at;
    at += Align4(sizeof(float) * 3 * static_cast<std::size_t>(h.detailVertCount));
    const std::size_t detailTrisAt = at;
    at += Align4(sizeof(unsigned char) * 4 * static_cast<std::size_t>(h.detailTriCount));
    const std::size_t bvAt = at;
    at += Align4(sizeof(dtBVNode) * static_cast<std::size_t>(h.bvNodeCount));
    const std::size_t offMeshAt = at;
    at += Align4(sizeof(dtOffMeshConnection) * static_cast<std::size_t>(h.offMeshConCount));
    // An exact match means every section lies within the buffer, so the reads below need only keep
    // their indices under the counts.
    if (at != size) return Fail(why, "its size does not match its counts");

    const auto* verts = reinterpret_cast<const float*>(data + vertsAt);
    if (!Finite(verts, 3 * h.vertCount)) return Fail(why, "a vertex is not a number or far away");
    const auto* detailVerts = reinterpret_cast<const float*>(data + detailVertsAt);
    if (!Finite(detailVerts, 3 * h.detailVertCount)) return Fail(why, "a detail vertex is not a number");

    const auto* polys = reinterpret_cast<const dtPoly*>(data + polysAt);
    const auto* details = reinterpret_cast<const dtPolyDetail*>(data + detailMeshesAt);
    const auto* tris = data + detailTrisAt;
    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly& p = polys[i];
        const bool offMesh = p.getType() == DT_POLYTYPE_OFFMESH_CONNECTION;
        if (p.getType() != DT_POLYTYPE_GROUND && !offMesh) return Fail(why, "a polygon of no known type");
        if (offMesh != (i >= h.offMeshBase)) return Fail(why, "an off-mesh polygon out of place");
        // The upper limit is also the length of the verts and neis arrays, which keeps the corner
        // loop inside them.
        if (p.vertCount < (offMesh ? 2 : 3) || p.vertCount > (offMesh ? 2 : DT_VERTS_PER_POLYGON))
            return Fail(why, "a polygon with a bad number of corners");
        for (int j = 0; j < p.vertCount; ++j) {
            if (p.verts[j] >= h.vertCount) return Fail(why, "a polygon corner past the vertices");
            const unsigned short nei = p.neis[j];
            // 0: no neighbour; an external edge names a side (Detour finds no other tile); an inner one
            // names a polygon of this tile, plus one.
            if (nei != 0 && !(nei & DT_EXT_LINK) && nei - 1 >= h.polyCount)
                return Fail(why, "a polygon's neighbour past the polygons");
        }
        if (offMesh) continue;
        if (i >= h.detailMeshCount) return Fail(why, "a polygon without its detail mesh");
        const dtPolyDetail& d = details[i];
        // Widened to size_t first, as a 32-bit sum could wrap: a base of 4294967295 plus 2 would
        // come out as 1.
        if (std::size_t{d.vertBase} + d.vertCount > static_cast<std::size_t>(h.detailVertCount) ||
            std::size_t{d.triBase} + d.triCount > static_cast<std::size_t>(h.detailTriCount))
            return Fail(why, "a detail mesh past its vertices or triangles");
        // Detour's closest point on the polygon walks its triangles and uses the best one found.
        if (d.triCount == 0) return Fail(why, "a polygon whose detail mesh has no triangles");
        for (unsigned t = 0; t < d.triCount; ++t) {
            const unsigned char* tri = tris + 4 * (std::size_t{d.triBase} + t);
            // Indices below the polygon's corner count name its corners, later ones its detail
            // vertices. With 5 corners and 3 detail vertices, 0 to 7 pass and 8 fails.
            for (int k = 0; k < 3; ++k)
                if (tri[k] >= p.vertCount + d.vertCount)
                    return Fail(why, "a detail triangle past its vertices");
        }
    }
    const auto* nodes = reinterpret_cast<const dtBVNode*>(data + bvAt);
    const double quantum = h.bvNodeCount > 0 ? 1.0 / h.bvQuantFactor : 0;
    double leafCells = 0;
    // An inner node stores its count negated: -5 at node 10 leads to 15, which a tree of 15 nodes
    // allows as its end. The subtraction is done in 64 bits because the lowest int cannot be
    // negated in 32.
    for (int i = 0; i < h.bvNodeCount; ++i) {
        // Estimates the 4 m grid cells this leaf would be listed in, with 3 added each way for
        // partial cells and margins. A leaf of 8 by 4 m counts (2 + 3) * (1 + 3) = 20.
        if (nodes[i].i >= 0)
            leafCells += ((nodes[i].bmax[0] - nodes[i].bmin[0]) * quantum / 4 + 3) *
                         ((nodes[i].bmax[2] - nodes[i].bmin[2]) * quantum / 4 + 3);
        // A leaf names a polygon; an inner node the count of nodes it covers, which must end in the tree.
        if (nodes[i].i >= h.polyCount || (nodes[i].i < 0 && std::int64_t{i} - nodes[i].i > h.bvNodeCount))
            return Fail(why, "a tree node past the polygons or the tree");
        for (int k = 0; k < 3; ++k)
            if (nodes[i].bmin[k] > nodes[i].bmax[k]) return Fail(why, "a tree node that is not a box");
    }
    // PolygonsUnder stores a 4-byte entry per leaf and cell, so this limit of 16,777,216 holds
    // that list to about 64 MiB.
    if (leafCells > kMaxLeafCells) return Fail(why, "tree leaves far wider than their polygons");
    const auto* cons = reinterpret_cast<const dtOffMeshConnection*>(data + offMeshAt);
    for (int i = 0; i < h.offMeshConCount; ++i) {
        // `pos` holds both end points, hence six floats.
        if (cons[i].poly < h.offMeshBase || cons[i].poly >= h.polyCount || !Finite(cons[i].pos, 6) ||
            !std::isfinite(cons[i].rad) || cons[i].rad < 0)
            return Fail(why, "an off-mesh connection out of place");
    }
    return true;
}

}  // namespace fw
