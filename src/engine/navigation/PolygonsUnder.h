// Finds the polygon that Detour's nearest-polygon search would return for a point that lies over the
// mesh, without the search. Detour ranks a polygon under the point within climb height at distance 0,
// the best there is (as it does one whose boundary passes exactly through the point), and keeps the
// first such one in its search order: the order of its bounding-volume tree's leaves. This keeps, for a grid
// of 4 m cells over a one-tile mesh, the leaves whose bounds reach each cell in that order, so a point's
// candidates are a handful of polygons rather than a walk of the tree. Each candidate still passes Detour's
// own tests (quantised bounds, filter, point in polygon, height), so the answer is Detour's to the last bit.
// Meshes of more than one tile or without a tree fall back to Detour's polygon query with a narrow box.
// Read-only once made: safe from any thread.
#pragma once

#include <cstdint>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
struct dtMeshTile;

namespace fw {

class PolygonsUnder {
public:
    PolygonsUnder(const dtNavMesh& mesh, const dtNavMeshQuery& query, const dtQueryFilter& filter);

    // The first polygon in Detour's order at distance 0 from `point` (x, y, z), for a search box
    // of half height `halfHeight` metres; writes its reference and the point on it. False when there is
    // none, and the caller searches wide.
    bool Find(const float point[3], float halfHeight, unsigned int* ref, float nearest[3]) const;

private:
    bool FindInGrid(const float point[3], float halfHeight, unsigned int* ref, float nearest[3]) const;
    bool FindByQuery(const float point[3], float halfHeight, unsigned int* ref, float nearest[3]) const;
    // Whether Detour ranks the polygon at distance 0 from `point` (under it within climb height, or on
    // its boundary exactly at its height), writing the point on it when so.
    // `inside`: the point is known to lie well inside the polygon in plan.
    bool AtDistanceZero(const dtMeshTile& tile, int poly, unsigned int ref, const float point[3],
                        float nearest[3], bool inside = false) const;
    // A polygon's sides as lines in plan, for a first look that needs none of Detour's tests.
    struct Side {
        float nx, nz, d;  // unit normal pointing in; distance of the line from the origin
        float Distance(const float p[3]) const { return nx * p[0] + nz * p[2] - d; }  // metres, inside > 0
    };
    enum class Screen { Inside, Outside, Unsure };
    void MakeSides(const dtMeshTile& tile);
    Screen ScreenOf(int poly, const float point[3]) const;

    const dtNavMesh& mesh_;
    const dtNavMeshQuery& query_;
    const dtQueryFilter& filter_;
    const dtMeshTile* tile_ = nullptr;  // the one tile, when the grid is made
    float originX_ = 0, originZ_ = 0;
    int columns_ = 0, rows_ = 0;
    std::vector<std::uint32_t> cellStart_;  // columns_ * rows_ + 1 offsets into leaves_
    std::vector<std::int32_t> leaves_;      // tree node indices, in tree order within each cell
    std::vector<Side> sides_;               // by polygon, from sideStart_
    std::vector<std::uint32_t> sideStart_;  // polygon count + 1 offsets into sides_
    std::vector<char> screened_;            // convex polygons, whose sides screen the point
};

}  // namespace fw
