// Navigation meshes: built with Recast from a level's triangles, queried with Detour. One tile covers
// the whole level (Detour's limit of 65,535 vertices per tile applies; Build reports it). Units: metres.
// Every query searches all areas. Queries keep a scratch search state, so a mesh serves one thread.
//
//   NavMeshInput level;
//   level.AddGround({-50, 0, -50}, {50, 0, 50});
//   level.AddBox({0, 1, 0}, {4, 2, 4});  // a rock: walked around, never onto
//   std::shared_ptr<NavMesh> mesh = NavMesh::Cached(level);
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace fw {

class PolygonsUnder;

struct NavMeshSettings {
    float cellSize = 0.4f;           // horizontal voxel edge; smaller is finer and slower to build
    float cellHeight = 0.2f;         // vertical voxel edge
    float agentHeight = 2.0f;        // clearance an agent needs under overhangs
    float agentRadius = 0.5f;        // the mesh keeps this far from walls and obstacles
    float agentMaxClimb = 0.9f;      // step height an agent walks up
    float agentMaxSlopeDeg = 45;     // steeper ground is not walkable
    int regionMinSize = 8;           // cells; smaller islands are dropped
    int regionMergeSize = 20;        // cells
    float edgeMaxLength = 12;        // metres
    float edgeMaxError = 1.3f;       // cells
    float detailSampleDistance = 6;  // cells
    float detailSampleMaxError = 1;  // cells
};

// A level's triangles. Walkable triangles wind so that (b - a) x (c - a) points up; obstacle
// triangles block and are never walked on, their tops included.
struct NavMeshInput {
    std::vector<Vec3> vertices;
    std::vector<int> triangles;  // three vertex indices per triangle
    std::vector<bool> walkable;  // one per triangle

    // A flat rectangle between two corners (their y must match).
    void AddGround(Vec3 cornerMin, Vec3 cornerMax);
    void AddBox(Vec3 centre, Vec3 size);  // axis-aligned obstacle
    void AddTriangle(Vec3 a, Vec3 b, Vec3 c, bool isWalkable);
    std::uint64_t Hash() const;
};

struct NavHit {
    Vec3 position;
    Vec3 normal;  // closest edge: points away from the wall
    float distance = 0;
};

enum class NavPathStatus {
    Complete,  // reaches the target
    Partial,   // ends as near the target as the mesh allows (unreachable, or longer than the buffers)
    Invalid,   // start or target is not on the mesh
};

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<Vec3> corners;  // straight path, start first and end last
    float Length() const;
};

class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Null with `error` set when the input is empty or malformed, nothing is walkable, or a limit is
    // exceeded.
    static std::shared_ptr<NavMesh> Build(const NavMeshInput& input, const NavMeshSettings& settings = {},
                                          std::string* error = nullptr);
    // The same, built once per distinct input and settings for the life of the process, so reloading
    // a level reuses its mesh. The cache keeps the mesh under hashes and sizes of the input, not the
    // input itself, so the caller may drop the input once it has the mesh. A failed build is not cached.
    static std::shared_ptr<NavMesh> Cached(const NavMeshInput& input, const NavMeshSettings& settings = {},
                                           std::string* error = nullptr);
    // Builds that mesh for the cache on a worker thread, in the order asked, so that a later Cached
    // finds it ready (a scene can ask for the levels it may open next); the input is let go once built.
    // Nothing else changes: the mesh is the one Cached would build. `built`, when given, gets the mesh
    // (null when the build failed) on the worker once it is made, or at once when the cache has it
    // already; it is not called when a Cached call builds the queued mesh first.
    static void Prefetch(std::shared_ptr<const NavMeshInput> input, const NavMeshSettings& settings = {},
                         std::function<void(const std::shared_ptr<NavMesh>&)> built = {});

    // Meshes baked ahead into `directory` (Bake) are loaded from there instead of built, by Cached and
    // Prefetch alike; a missing, damaged or foreign file means a build as before. Empty: none.
    static void SetBakedDirectory(const std::string& directory);
    // Builds the mesh of `input` and writes its file into `directory`, for SetBakedDirectory.
    static bool Bake(const NavMeshInput& input, const NavMeshSettings& settings, const std::string& directory,
                     std::string* error = nullptr);
    // A mesh from a Detour tile as Build makes it (Tile): what a baked file holds. Null with `error` set
    // when Detour refuses the tile.
    static std::shared_ptr<NavMesh> FromTile(const std::vector<unsigned char>& tile,
                                             const NavMeshSettings& settings = {},
                                             std::string* error = nullptr);
    std::vector<unsigned char> Tile() const;
    bool baked() const { return baked_; }  // loaded from a baked file rather than built

    // Nearest point of the mesh within `maxDistance` of `point`.
    bool SamplePosition(Vec3 point, float maxDistance, NavHit* hit) const;
    // Path from `from` to `to`; both are first moved onto the mesh (within about an agent's size).
    NavPathStatus CalculatePath(Vec3 from, Vec3 to, NavPath* path) const;
    // The mesh boundary nearest to `point` once `point` is moved onto the mesh (within `searchDistance`).
    bool FindClosestEdge(Vec3 point, float searchDistance, NavHit* hit) const;

    // Agents: the point of the mesh under or nearest to `point` within about an agent's size.
    bool Project(Vec3 point, Vec3* onMesh) const;

    int polygonCount() const { return polygonCount_; }
    const NavMeshSettings& settings() const { return settings_; }

private:
    friend struct NavMeshProbe;  // tests check the search under the point against Detour's own
    NavMesh() = default;
    // Takes `data` (dtAlloc'd) whatever happens.
    static std::shared_ptr<NavMesh> FromTileData(unsigned char* data, int size, const NavMeshSettings& s,
                                                 std::string* error);
    bool Nearest(Vec3 point, Vec3 halfExtents, unsigned int* ref, Vec3* onMesh) const;
    Vec3 AgentExtents() const;

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
    std::unique_ptr<PolygonsUnder> under_;  // made after the query and filter it uses
    NavMeshSettings settings_;
    int polygonCount_ = 0;
    bool baked_ = false;

    friend class NavMeshCache;  // marks the meshes it loads as baked
};

}  // namespace fw
