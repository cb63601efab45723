#include "engine/navigation/PolygonsUnder.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace fw {
namespace {

constexpr float kNarrowSide = 0.01f;  // metres; half side of the search box round the point
constexpr float kCell = 4;            // metres
constexpr int kNarrowPolys = 64;
// Squared metres: a point nearer than this to a polygon's edge in plan may lie on the boundary of its
// detail mesh, whose vertices on the edge are rounded, so it is checked in full.
constexpr float kOnBoundary2 = 1e-6f;
// Metres: a point this far inside or outside every side is beyond any doubt of rounding.
constexpr float kScreen = 1e-3f;

// Whether `point` lies within about a millimetre of the polygon's outline in plan. Only a screen for
// the full test, so its own arithmetic is free to round differently from Detour's.
bool NearBoundary(const float point[3], const float* verts, int count) {
    for (int v = 0, u = count - 1; v < count; u = v++) {
        const float* a = &verts[u * 3];
        const float* b = &verts[v * 3];
        const float ex = b[0] - a[0], ez = b[2] - a[2];
        const float px = point[0] - a[0], pz = point[2] - a[2];
        const float length2 = ex * ex + ez * ez;
        const float t = length2 > 0 ? std::clamp((px * ex + pz * ez) / length2, 0.0f, 1.0f) : 0.0f;
        const float dx = px - t * ex, dz = pz - t * ez;
        if (dx * dx + dz * dz < kOnBoundary2) return true;
    }
    return false;
}

// The box Detour's tree walk tests against, quantised exactly as it quantises it.
void QuantisedBox(const dtMeshTile& tile, const float point[3], float halfHeight, unsigned short bmin[3],
                  unsigned short bmax[3]) {
    const float qmin[3] = {point[0] - kNarrowSide, point[1] - halfHeight, point[2] - kNarrowSide};
    const float qmax[3] = {point[0] + kNarrowSide, point[1] + halfHeight, point[2] + kNarrowSide};
    const float* tbmin = tile.header->bmin;
    const float* tbmax = tile.header->bmax;
    const float qfac = tile.header->bvQuantFactor;
    for (int a = 0; a < 3; ++a) {
        const float lo = dtClamp(qmin[a], tbmin[a], tbmax[a]) - tbmin[a];
        const float hi = dtClamp(qmax[a], tbmin[a], tbmax[a]) - tbmin[a];
        bmin[a] = static_cast<unsigned short>(static_cast<unsigned short>(qfac * lo) & 0xfffe);
        bmax[a] = static_cast<unsigned short>(static_cast<unsigned short>(qfac * hi + 1) | 1);
    }
}

}  // namespace

PolygonsUnder::PolygonsUnder(const dtNavMesh& mesh, const dtNavMeshQuery& query, const dtQueryFilter& filter)
    : mesh_(mesh), query_(query), filter_(filter) {
    const dtMeshTile* only = nullptr;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* t = mesh.getTile(i);
        if (!t || !t->header) continue;
        if (only) return;  // more than one tile: Detour's query orders across tiles
        only = t;
    }
    if (!only || !only->bvTree || only->header->bvNodeCount <= 0) return;
    const dtMeshHeader& h = *only->header;
    originX_ = h.bmin[0];
    originZ_ = h.bmin[2];
    columns_ = std::max(1, static_cast<int>(std::ceil((h.bmax[0] - h.bmin[0]) / kCell)));
    rows_ = std::max(1, static_cast<int>(std::ceil((h.bmax[2] - h.bmin[2]) / kCell)));
    // Each leaf goes into every cell its bounds reach, widened by the box's side and a quantum, so a
    // cell lists at least every leaf Detour's walk could take for a point in it.
    const float quantum = 1.0f / h.bvQuantFactor;
    const float margin = kNarrowSide + 2 * quantum;
    const auto cellsOf = [&](const dtBVNode& n, int& c0, int& c1, int& r0, int& r1) {
        const float x0 = h.bmin[0] + n.bmin[0] * quantum - margin,
                    x1 = h.bmin[0] + n.bmax[0] * quantum + margin;
        const float z0 = h.bmin[2] + n.bmin[2] * quantum - margin,
                    z1 = h.bmin[2] + n.bmax[2] * quantum + margin;
        c0 = std::clamp(static_cast<int>(std::floor((x0 - originX_) / kCell)), 0, columns_ - 1);
        c1 = std::clamp(static_cast<int>(std::floor((x1 - originX_) / kCell)), 0, columns_ - 1);
        r0 = std::clamp(static_cast<int>(std::floor((z0 - originZ_) / kCell)), 0, rows_ - 1);
        r1 = std::clamp(static_cast<int>(std::floor((z1 - originZ_) / kCell)), 0, rows_ - 1);
    };
    const auto cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    std::vector<std::uint32_t> count(cells + 1, 0);
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < h.bvNodeCount; ++i) {
            const dtBVNode& n = only->bvTree[i];
            if (n.i < 0) continue;
            int c0, c1, r0, r1;
            cellsOf(n, c0, c1, r0, r1);
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c) {
                    const auto cell = static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) +
                                      static_cast<std::size_t>(c);
                    if (pass == 0)
                        ++count[cell + 1];
                    else
                        leaves_[count[cell]++] = i;  // nodes in tree order: each cell's list is in order
                }
        }
        if (pass == 0) {
            for (std::size_t c = 0; c < cells; ++c) count[c + 1] += count[c];
            cellStart_ = count;
            leaves_.assign(count.back(), 0);
        }
    }
    MakeSides(*only);
    tile_ = only;
}

void PolygonsUnder::MakeSides(const dtMeshTile& tile) {
    const int polys = tile.header->polyCount;
    sideStart_.assign(static_cast<std::size_t>(polys) + 1, 0);
    screened_.assign(static_cast<std::size_t>(polys), 0);
    for (int i = 0; i < polys; ++i) {
        sideStart_[static_cast<std::size_t>(i) + 1] = sideStart_[static_cast<std::size_t>(i)];
        const dtPoly& poly = tile.polys[i];
        if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION || poly.vertCount < 3) continue;
        const auto at = [&](int v) { return &tile.verts[poly.verts[v % poly.vertCount] * 3]; };
        float cx = 0, cz = 0;
        for (int v = 0; v < poly.vertCount; ++v) cx += at(v)[0], cz += at(v)[2];
        cx /= static_cast<float>(poly.vertCount);
        cz /= static_cast<float>(poly.vertCount);
        std::vector<Side> sides;
        bool convex = true;
        for (int v = 0; v < poly.vertCount && convex; ++v) {
            const float* a = at(v);
            const float* b = at(v + 1);
            float nx = -(b[2] - a[2]), nz = b[0] - a[0];
            const float length = std::sqrt(nx * nx + nz * nz);
            if (!(length > 1e-6f)) {
                convex = false;
                break;
            }
            nx /= length;
            nz /= length;
            if (nx * (cx - a[0]) + nz * (cz - a[2]) < 0) nx = -nx, nz = -nz;  // pointing in
            const Side side{nx, nz, nx * a[0] + nz * a[2]};
            // Convex: every corner on the inner side of every side.
            for (int w = 0; w < poly.vertCount; ++w)
                if (side.Distance(at(w)) < -kScreen / 2) convex = false;
            sides.push_back(side);
        }
        if (!convex) continue;  // always the full test
        screened_[static_cast<std::size_t>(i)] = 1;
        sides_.insert(sides_.end(), sides.begin(), sides.end());
        sideStart_[static_cast<std::size_t>(i) + 1] = static_cast<std::uint32_t>(sides_.size());
    }
}

PolygonsUnder::Screen PolygonsUnder::ScreenOf(int poly, const float point[3]) const {
    if (!screened_[static_cast<std::size_t>(poly)]) return Screen::Unsure;
    float nearestSide = std::numeric_limits<float>::max();
    for (std::uint32_t k = sideStart_[static_cast<std::size_t>(poly)];
         k < sideStart_[static_cast<std::size_t>(poly) + 1]; ++k)
        nearestSide = std::min(nearestSide, sides_[k].Distance(point));
    // Well inside a convex polygon a point is under it; well outside, it is further from it than that.
    if (nearestSide > kScreen) return Screen::Inside;
    if (nearestSide < -kScreen) return Screen::Outside;
    return Screen::Unsure;
}

bool PolygonsUnder::Find(const float point[3], float halfHeight, unsigned int* ref, float nearest[3]) const {
    return tile_ ? FindInGrid(point, halfHeight, ref, nearest) : FindByQuery(point, halfHeight, ref, nearest);
}

bool PolygonsUnder::FindInGrid(const float point[3], float halfHeight, unsigned int* ref,
                               float nearest[3]) const {
    const dtMeshHeader& h = *tile_->header;
    // A polygon under the point lies in the tile, so a point beside the tile (or not a number) has none.
    if (!(point[0] >= h.bmin[0] && point[0] <= h.bmax[0] && point[2] >= h.bmin[2] && point[2] <= h.bmax[2]) ||
        !std::isfinite(point[1]) || !std::isfinite(halfHeight))
        return false;
    unsigned short bmin[3], bmax[3];
    QuantisedBox(*tile_, point, halfHeight, bmin, bmax);
    const int c = std::min(static_cast<int>((point[0] - originX_) / kCell), columns_ - 1);
    const int r = std::min(static_cast<int>((point[2] - originZ_) / kCell), rows_ - 1);
    const auto cell =
        static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(c);
    const dtPolyRef base = mesh_.getPolyRefBase(tile_);
    for (std::uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
        const dtBVNode& n = tile_->bvTree[leaves_[k]];
        if (!dtOverlapQuantBounds(bmin, bmax, n.bmin, n.bmax)) continue;
        const dtPolyRef polyRef = base | static_cast<dtPolyRef>(n.i);
        // dtQueryFilter's own test, which the library does not export.
        const unsigned short flags = tile_->polys[n.i].flags;
        if ((flags & filter_.getIncludeFlags()) == 0 || (flags & filter_.getExcludeFlags()) != 0) continue;
        const Screen screen = ScreenOf(n.i, point);
        if (screen == Screen::Outside) continue;
        if (AtDistanceZero(*tile_, n.i, polyRef, point, nearest, screen == Screen::Inside)) {
            *ref = polyRef;
            return true;
        }
    }
    return false;
}

bool PolygonsUnder::FindByQuery(const float point[3], float halfHeight, unsigned int* ref,
                                float nearest[3]) const {
    const float extents[3] = {kNarrowSide, halfHeight, kNarrowSide};
    dtPolyRef polys[kNarrowPolys];
    int count = 0;
    // A full buffer holds the first polygons in order, which is all this needs.
    query_.queryPolygons(point, extents, &filter_, polys, &count, kNarrowPolys);
    for (int i = 0; i < count; ++i) {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        mesh_.getTileAndPolyByRefUnsafe(polys[i], &tile, &poly);
        if (AtDistanceZero(*tile, static_cast<int>(poly - tile->polys), polys[i], point, nearest)) {
            *ref = polys[i];
            return true;
        }
    }
    return false;
}

bool PolygonsUnder::AtDistanceZero(const dtMeshTile& tile, int index, unsigned int ref, const float point[3],
                                   float nearest[3], bool inside) const {
    const dtPoly& poly = tile.polys[index];
    if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) return false;  // we build none
    float verts[DT_VERTS_PER_POLYGON * 3];
    if (!inside) {
        for (int v = 0; v < poly.vertCount; ++v) dtVcopy(&verts[v * 3], &tile.verts[poly.verts[v] * 3]);
        inside = dtPointInPolygon(point, verts, poly.vertCount);
    }
    if (!inside) {
        // Beside the polygon its distance is to its boundary, zero only for a point on the boundary at
        // its height; anything clearly off the boundary is skipped without working out the nearest point.
        if (!NearBoundary(point, verts, poly.vertCount)) return false;
    }
    // Detour's own ranking, sum for sum: within climb height over the polygon, or the very point beside it.
    bool over = false;
    if (dtStatusFailed(query_.closestPointOnPoly(ref, point, nearest, &over))) return false;
    float diff[3];
    dtVsub(diff, point, nearest);
    if (!over) return !(dtVlenSqr(diff) > 0);
    return !(std::fabs(diff[1]) - tile.header->walkableClimb > 0);
}

}  // namespace fw
