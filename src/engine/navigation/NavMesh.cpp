/*
 * Turns level triangles into a single-tile Detour mesh and answers nearest-point, path and wall
 * queries on it. Build runs the Recast steps and FromTile takes a stored tile; both end in
 * FromTileData, which sets up the mesh, the query and the filter that the queries share.
 * NavMeshCache keeps built meshes by key for the whole process, and its workers build prefetched
 * ones from a queue. Its mutex guards the entries, the queue and the baked directory, and is
 * released while a mesh is made or a callback runs.
 */
#include "engine/navigation/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <thread>

#include "engine/navigation/BakedNavMesh.h"
#include "engine/navigation/NavMeshKey.h"
#include "engine/navigation/PolygonsUnder.h"
#include "engine/navigation/TileCheck.h"

namespace fw {
namespace {

// Limits for one query: a path that needs more polygons or corners than fit is cut short and
// reported as Partial by CalculatePath.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;
constexpr int kMaxSearchNodes = 4096;
constexpr float kWallSearchRadius = 1000;  // the nearest wall is always closer on a real level

// Recast's pieces, freed whatever step fails.
struct BuildScratch {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polys = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    // Steps that were never reached leave null pointers here, which Recast's free functions
    // accept.
    ~BuildScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

}  // namespace

// ---------------------------------------------------------------- input

void NavMeshInput::AddTriangle(Vec3 a, Vec3 b, Vec3 c, bool isWalkable) {
    // Vertices are not shared between triangles: a second call on an empty input gets base 3 and
    // indices 3, 4, 5. One walkable flag per index triple is the rule Build checks.
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    triangles.insert(triangles.end(), {base, base + 1, base + 2});
    walkable.push_back(isWalkable);
}

// Lays a flat rectangle at lo.y; hi.y is ignored. The order a, c, b makes the normal point up when
// hi exceeds lo on both x and z; with just one axis swapped it would point down and Build would
// not count the ground as walkable.
void NavMeshInput::AddGround(Vec3 lo, Vec3 hi) {
    Vec3 a{lo.x, lo.y, lo.z}, b{hi.x, lo.y, lo.z}, c{hi.x, lo.y, hi.z}, d{lo.x, lo.y, hi.z};
    AddTriangle(a, c, b, true);
    AddTriangle(a, d, c, true);
}

// The bits of a corner's number choose its side on x, y and z: corner 5 (binary 101) is +x, -y,
// +z, and kFaces relies on that numbering. All twelve triangles, the top included, are marked
// unwalkable.
void NavMeshInput::AddBox(Vec3 centre, Vec3 size) {
    Vec3 h = size * 0.5f;
    int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 8; ++i)
        vertices.push_back(centre + Vec3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
    static constexpr int kFaces[12][3] = {{0, 1, 3}, {0, 3, 2}, {4, 6, 7}, {4, 7, 5}, {0, 4, 5}, {0, 5, 1},
                                          {2, 3, 7}, {2, 7, 6}, {0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}};
    for (auto& f : kFaces) {
        triangles.insert(triangles.end(), {base + f[0], base + f[1], base + f[2]});
        walkable.push_back(false);
    }
}

// Hashes the raw contents in order, so the same geometry added in another order counts as a
// different input.
std::uint64_t NavMeshInput::Hash() const {
    std::uint64_t h = 14695981039346656037ull;
    HashBytes(h, vertices.data(), vertices.size() * sizeof(Vec3));
    HashBytes(h, triangles.data(), triangles.size() * sizeof(int));
    const std::vector<unsigned char> flags = Bytes(walkable);
    HashBytes(h, flags.data(), flags.size());
    return h;
}

// Sums the straight legs: corners (0,0,0), (3,0,4), (3,0,6) give 5 + 2 = 7. Fewer than two corners
// give 0.
float NavPath::Length() const {
    float total = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) total += Distance(corners[i - 1], corners[i]);
    return total;
}

// ---------------------------------------------------------------- build

NavMesh::~NavMesh() {
    // The query points into the mesh, so it goes first. Either may be null when FromTileData gave
    // up half way; Detour's free functions accept that.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

// Voxelizes the triangles, filters and shrinks the walkable surface, then turns it into regions,
// outlines, polygons and finally a Detour tile. Returns null on failure, with the reason in error
// if one was passed.
std::shared_ptr<NavMesh> NavMesh::Build(const NavMeshInput& in, const NavMeshSettings& s,
                                        std::string* error) {
    const int nverts = static_cast<int>(in.vertices.size());
    const int ntris = static_cast<int>(in.triangles.size() / 3);
    if (ntris == 0 || in.triangles.size() % 3 != 0 || in.walkable.size() != static_cast<std::size_t>(ntris)) {
        Fail(error, "navigation input needs whole triangles, each marked walkable or not");
        return nullptr;
    }
    // Recast indexes the vertices without checking. Passing this loop with at least one triangle
    // also proves that vertices[0] exists below.
    for (int index : in.triangles)
        if (index < 0 || index >= nverts) {
            Fail(error, "navigation input has a triangle index out of range");
            return nullptr;
        }
    if (s.cellSize <= 0 || s.cellHeight <= 0) {
        Fail(error, "navigation cell sizes must be positive");
        return nullptr;
    }
    // Lets the vertex array be handed over as flat floats; the queries below pass &point.x on the
    // same ground.
    static_assert(sizeof(Vec3) == 3 * sizeof(float));
    const float* verts = &in.vertices[0].x;
    const int* tris = in.triangles.data();

    // Walkable triangles face up within the slope limit; the rest only block.
    const float minUp = std::cos(s.agentMaxSlopeDeg * kDeg2Rad);
    std::vector<unsigned char> areas(ntris, RC_NULL_AREA);
    for (int t = 0; t < ntris; ++t) {
        if (!in.walkable[t]) continue;
        Vec3 a = in.vertices[tris[3 * t]], b = in.vertices[tris[3 * t + 1]], c = in.vertices[tris[3 * t + 2]];
        Vec3 n = Cross(b - a, c - a).Normalized();
        if (n.y > minUp) areas[t] = RC_WALKABLE_AREA;
    }

    // Rounded against the agent, so that the grid never promises more room than there is: with
    // cells of 0.5, a height of 1.75 becomes 4 cells, a climb of 0.75 becomes 1 and a radius of
    // 0.75 becomes 2.
    const int walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    const int walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    const int walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    float bmin[3], bmax[3];
    rcCalcBounds(verts, nverts, bmin, bmax);
    int width = 0, height = 0;
    rcCalcGridSize(bmin, bmax, s.cellSize, &width, &height);

    // False turns off Recast's logging and timers.
    rcContext ctx(false);
    BuildScratch b;
    auto failed = [&](const char* step) {
        Fail(error, std::string("navigation build failed: ") + step);
        return nullptr;
    };
    b.solid = rcAllocHeightfield();
    if (!b.solid || !rcCreateHeightfield(&ctx, *b.solid, width, height, bmin, bmax, s.cellSize, s.cellHeight))
        return failed("height field");
    if (!rcRasterizeTriangles(&ctx, verts, nverts, tris, areas.data(), ntris, *b.solid, walkableClimb))
        return failed("rasterize");
    // Makes low obstacles within the climb height walkable, even ones from unwalkable triangles.
    // It has to run before the ledge filter, whose effect it would otherwise override.
    rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *b.solid);
    rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, *b.solid);
    rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *b.solid);

    b.compact = rcAllocCompactHeightfield();
    if (!b.compact || !rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *b.solid, *b.compact))
        return failed("compact height field");
    // Takes the agent's radius off every border, so that the queries can treat the agent as a
    // point.
    if (!rcErodeWalkableArea(&ctx, walkableRadius, *b.compact)) return failed("erode");
    // rcBuildRegions grows its regions from this field, so it must be built first.
    if (!rcBuildDistanceField(&ctx, *b.compact)) return failed("distance field");
    // The region settings are side lengths in cells and Recast wants areas: a side of 8 becomes 64
    // cells. The border is 0 because there is just one tile.
    if (!rcBuildRegions(&ctx, *b.compact, 0, s.regionMinSize * s.regionMinSize,
                        s.regionMergeSize * s.regionMergeSize))
        return failed("regions");

    b.contours = rcAllocContourSet();
    const int maxEdgeCells = static_cast<int>(s.edgeMaxLength / s.cellSize);
    if (!b.contours || !rcBuildContours(&ctx, *b.compact, s.edgeMaxError, maxEdgeCells, *b.contours))
        return failed("contours");
    b.polys = rcAllocPolyMesh();
    if (!b.polys || !rcBuildPolyMesh(&ctx, *b.contours, DT_VERTS_PER_POLYGON, *b.polys))
        return failed("polygons");
    b.detail = rcAllocPolyMeshDetail();
    // The detail settings are in cells, so they are scaled to world units here: a sample distance
    // of 6 with cells of 0.5 means 3 units.
    if (!b.detail || !rcBuildPolyMeshDetail(&ctx, *b.polys, *b.compact, s.cellSize * s.detailSampleDistance,
                                            s.cellHeight * s.detailSampleMaxError, *b.detail))
        return failed("detail mesh");
    // This and the vertex limit are tested here for a clear message; dtCreateNavMeshData would
    // only return false.
    if (b.polys->npolys == 0) {
        Fail(error, "navigation input has no walkable ground");
        return nullptr;
    }
    if (b.polys->nverts >= 0xffff) {
        Fail(error, "navigation mesh has too many vertices for one tile; use a larger cell size");
        return nullptr;
    }
    // A polygon without any flag is refused even by a filter that includes every flag, so walkable
    // ones need a bit set.
    for (int i = 0; i < b.polys->npolys; ++i)
        b.polys->flags[i] = b.polys->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

    dtNavMeshCreateParams p;
    // Zeroes what is not set below, such as the off-mesh links and the tile's position, which
    // means none and tile 0, 0.
    std::memset(&p, 0, sizeof(p));
    p.verts = b.polys->verts;
    p.vertCount = b.polys->nverts;
    p.polys = b.polys->polys;
    p.polyAreas = b.polys->areas;
    p.polyFlags = b.polys->flags;
    p.polyCount = b.polys->npolys;
    p.nvp = b.polys->nvp;
    p.detailMeshes = b.detail->meshes;
    p.detailVerts = b.detail->verts;
    p.detailVertsCount = b.detail->nverts;
    p.detailTris = b.detail->tris;
    p.detailTriCount = b.detail->ntris;
    // World units here, unlike the cell counts given to Recast above.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    rcVcopy(p.bmin, b.polys->bmin);
    rcVcopy(p.bmax, b.polys->bmax);
    p.cs = s.cellSize;
    p.ch = s.cellHeight;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    // Detour allocates data on success, and FromTileData then takes it over.
    if (!dtCreateNavMeshData(&p, &data, &dataSize)) return failed("detour data");
    return FromTileData(data, dataSize, s, error);
}

std::shared_ptr<NavMesh> NavMesh::FromTile(const std::vector<unsigned char>& tile, const NavMeshSettings& s,
                                           std::string* error) {
    if (tile.empty() || tile.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Fail(error, "navigation tile is empty or too large");
        return nullptr;
    }
    // A tile from a file is checked whole before Detour, which trusts every count in it, reads it.
    std::string why;
    if (!CheckTile(tile.data(), tile.size(), &why)) {
        Fail(error, "navigation tile refused: " + why);
        return nullptr;
    }
    // The mesh will free its data with dtFree, so the vector's own memory cannot be handed over;
    // the bytes are copied into a Detour allocation.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
    if (!data) {
        Fail(error, "navigation tile: out of memory");
        return nullptr;
    }
    std::memcpy(data, tile.data(), tile.size());
    return FromTileData(data, static_cast<int>(tile.size()), s, error);
}

// Owns data from the call on: it is freed here if the mesh cannot take it, and by the mesh
// afterwards. That is why a failed query below must not free it; dropping nav does.
std::shared_ptr<NavMesh> NavMesh::FromTileData(unsigned char* data, int size, const NavMeshSettings& s,
                                               std::string* error) {
    std::shared_ptr<NavMesh> nav(new NavMesh());
    nav->settings_ = s;
    nav->mesh_ = dtAllocNavMesh();
    // Detour checks the tile's magic and version; the mesh takes the data only when it succeeds.
    if (!nav->mesh_ || dtStatusFailed(nav->mesh_->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        Fail(error, "navigation build failed: detour mesh");
        return nullptr;
    }
    // The cast picks the const overload of getTile, the public one.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(nav->mesh_)->getTile(0);
    nav->polygonCount_ = tile && tile->header ? tile->header->polyCount : 0;
    nav->query_ = dtAllocNavMeshQuery();
    if (!nav->query_ || dtStatusFailed(nav->query_->init(nav->mesh_, kMaxSearchNodes))) {
        Fail(error, "navigation build failed: detour query");
        return nullptr;
    }
    nav->filter_ = std::make_unique<dtQueryFilter>();  // includes every area and flag
    // Needs the mesh, query and filter above, so it is made last.
    nav->under_ = std::make_unique<PolygonsUnder>(*nav->mesh_, *nav->query_, *nav->filter_);
    return nav;
}

// Copies the tile's bytes out, in the form FromTile takes; empty when the mesh holds no tile.
std::vector<unsigned char> NavMesh::Tile() const {
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_)->getTile(0);
    if (!tile || !tile->data || tile->dataSize <= 0) return {};
    return {tile->data, tile->data + tile->dataSize};
}

// The process's meshes by input, and a few worker threads that build those asked for ahead. A build is
// the same whichever thread runs it; the main thread builds a queued mesh itself rather than wait for
// a worker to reach it, and waits only for one a worker is building. A queued input is held until its
// mesh is built, and no longer.
class NavMeshCache {
public:
    using Built = std::function<void(const std::shared_ptr<NavMesh>&)>;

    ~NavMeshCache() {
        {
            // Set under the lock so that a worker about to sleep cannot miss it. The joins then
            // wait for builds already running, while meshes still queued are dropped.
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (auto& w : workers_) w.join();
    }

    // Returns the cached mesh, waits for one being built, or makes it on the calling thread. A
    // built mesh is never evicted.
    std::shared_ptr<NavMesh> Get(const NavMeshInput& input, const NavMeshSettings& s, std::string* error) {
        const NavMeshKey key = KeyOf(input, s);
        std::unique_lock lock(mutex_);
        // Each wait gives up the lock, so the entry is looked up afresh every time round.
        for (;;) {
            auto it = entries_.find(key);
            if (it == entries_.end()) break;
            Entry& e = it->second;
            if (e.state == State::Done && e.mesh) return e.mesh;
            // The key may still stand in queue_ after this; a worker that reaches it finds no
            // Queued entry and moves on.
            if (e.state == State::Queued || e.state == State::Done) {
                entries_.erase(it);  // build it here (a failed one again, for its error)
                break;
            }
            done_.wait(lock);  // the worker is on it
        }
        // Copied under the lock because Make runs without it, leaving workers and other callers
        // free to go on.
        const std::string baked = baked_;
        lock.unlock();
        auto mesh = Make(input, s, key, baked, error);
        lock.lock();
        // A failure is not stored, so the next call tries again and gets its own error text.
        if (mesh) entries_[key] = {State::Done, nullptr, {}, mesh, {}};
        return mesh;
    }

    // Affects meshes made from now on; those already cached stay as they are.
    void SetBakedDirectory(const std::string& directory) {
        std::lock_guard lock(mutex_);
        baked_ = directory;
    }

    // Queues a build unless the key is already known. The callback runs on a worker, or on this
    // thread before returning when the entry is already Done, and gets null if that build failed.
    void Prefetch(std::shared_ptr<const NavMeshInput> input, const NavMeshSettings& s, Built built) {
        if (!input) return;
        const NavMeshKey key = KeyOf(*input, s);
        std::unique_lock lock(mutex_);
        if (auto it = entries_.find(key); it != entries_.end()) {
            Entry& e = it->second;
            if (e.state != State::Done) {
                if (built) e.built.push_back(std::move(built));
            } else if (built) {
                // Copied before unlocking, since another thread may then change the entry. The
                // callback runs unlocked so that it can use the cache without deadlock.
                auto mesh = e.mesh;
                lock.unlock();
                built(mesh);
            }
            return;
        }
        Entry& e = entries_[key] = {State::Queued, std::move(input), s, nullptr, {}};
        if (built) e.built.push_back(std::move(built));
        queue_.push_back(key);
        // A level's build takes a few milliseconds; three workers keep well ahead of play.
        const std::size_t most = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 4) - 1;
        // Starts at most one thread per call, and only while there are fewer workers than queued
        // keys. Eight cores allow 3 workers; one core, or an unknown count of 0, allows 1.
        if (workers_.size() < std::min(most, queue_.size())) workers_.emplace_back([this] { Work(); });
        wake_.notify_one();
    }

private:
    // Workers move an entry from Queued through Building to Done; Get stores Done directly. An
    // entry in Building is never erased, which Work relies on when it comes back for it.
    enum class State { Queued, Building, Done };
    // Filled by position in several places, so the order of the fields matters. Done with a null
    // mesh records a worker's failed build.
    struct Entry {
        State state = State::Queued;
        std::shared_ptr<const NavMeshInput> input;
        NavMeshSettings settings;
        std::shared_ptr<NavMesh> mesh;
        std::vector<Built> built;  // told on the worker once it has built the mesh
    };

    // Each worker's loop: takes the oldest key, makes its mesh unlocked, stores it, then wakes
    // waiters and runs callbacks. It ends only when stop_ is set.
    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            const NavMeshKey key = queue_.front();
            queue_.pop_front();
            auto it = entries_.find(key);
            if (it == entries_.end() || it->second.state != State::Queued) continue;  // built meanwhile
            // Set before the lock is released, so that Get waits for this build instead of
            // starting a second one.
            it->second.state = State::Building;
            auto input = std::move(it->second.input);
            const NavMeshSettings settings = it->second.settings;
            const std::string baked = baked_;
            lock.unlock();
            auto mesh = Make(*input, settings, key, baked, nullptr);
            // Drops the input before taking the lock again, since freeing a large one there would
            // hold up the others.
            input.reset();
            lock.lock();
            // Read after the build, so callbacks that Prefetch added meanwhile are told too.
            std::vector<Built> told = std::move(entries_[key].built);
            entries_[key] = {State::Done, nullptr, {}, mesh, {}};
            // Waiters may be after different keys, so all are woken and each checks its own.
            done_.notify_all();
            lock.unlock();
            // Called unlocked, so a callback may use the cache. It must not throw: an exception
            // leaving the thread would end the process.
            for (auto& f : told) f(mesh);
            lock.lock();
        }
    }

    // The baked file of the key when there is a good one, else a build.
    static std::shared_ptr<NavMesh> Make(const NavMeshInput& input, const NavMeshSettings& s,
                                         const NavMeshKey& key, const std::string& baked,
                                         std::string* error) {
        // A missing or refused file is passed over silently and the mesh is built from the input
        // instead. Nothing here touches the cache's members, so no lock is needed.
        if (!baked.empty()) {
            const std::vector<unsigned char> tile = ReadBakedTile(baked + "/" + BakedFileName(key), key);
            if (!tile.empty())
                if (auto mesh = NavMesh::FromTile(tile, s)) {
                    mesh->baked_ = true;
                    return mesh;
                }
        }
        return NavMesh::Build(input, s, error);
    }

    std::mutex mutex_;
    // wake_ tells workers of new keys or of the stop; done_ tells Get that a build has ended.
    std::condition_variable wake_, done_;
    std::string baked_;  // the directory of baked meshes; empty for none
    std::map<NavMeshKey, Entry> entries_;
    std::deque<NavMeshKey> queue_;
    bool stop_ = false;
    std::vector<std::thread> workers_;
};

namespace {

// Created on first use, which the language makes thread-safe; its destructor joins the workers at
// exit.
NavMeshCache& Meshes() {
    static NavMeshCache cache;
    return cache;
}

}  // namespace

std::shared_ptr<NavMesh> NavMesh::Cached(const NavMeshInput& input, const NavMeshSettings& s,
                                         std::string* error) {
    return Meshes().Get(input, s, error);
}

void NavMesh::SetBakedDirectory(const std::string& directory) { Meshes().SetBakedDirectory(directory); }

bool NavMesh::Bake(const NavMeshInput& input, const NavMeshSettings& s, const std::string& directory,
                   std::string* error) {
    // Builds afresh rather than through the cache, so a baked file is never made from an earlier
    // one.
    const std::shared_ptr<NavMesh> mesh = Build(input, s, error);
    if (!mesh) return false;
    const std::vector<unsigned char> tile = mesh->Tile();
    const NavMeshKey key = KeyOf(input, s);
    return WriteBakedTile(directory + "/" + BakedFileName(key), key, tile.data(), tile.size(), error);
}

void NavMesh::Prefetch(std::shared_ptr<const NavMeshInput> input, const NavMeshSettings& settings,
                       std::function<void(const std::shared_ptr<NavMesh>&)> built) {
    Meshes().Prefetch(std::move(input), settings, std::move(built));
}

// ---------------------------------------------------------------- queries

Vec3 NavMesh::AgentExtents() const {
    // Half sizes of the search box, never under 1 unit: radius 0.4 and height 1.8 give 1, 1.8, 1.
    float side = std::max(1.0f, 2 * settings_.agentRadius);
    return {side, std::max(1.0f, settings_.agentHeight), side};
}

bool NavMesh::Nearest(Vec3 point, Vec3 halfExtents, unsigned int* ref, Vec3* onMesh) const {
    dtPolyRef found = 0;
    float nearest[3];
    // Most points lie over the mesh, where the polygon under them is Detour's answer (PolygonsUnder.h);
    // only a point beside the mesh or far above it pays for the wide search.
    if (under_ && under_->Find(&point.x, halfExtents.y, &found, nearest)) {
        if (ref) *ref = found;
        if (onMesh) *onMesh = {nearest[0], nearest[1], nearest[2]};
        return true;
    }
    dtStatus st = query_->findNearestPoly(&point.x, &halfExtents.x, filter_.get(), &found, nearest);
    // Detour reports success with a zero polygon when the box holds none, so both are tested. The
    // outputs are left untouched on failure.
    if (dtStatusFailed(st) || found == 0) return false;
    if (ref) *ref = found;
    if (onMesh) *onMesh = {nearest[0], nearest[1], nearest[2]};
    return true;
}

bool NavMesh::Project(Vec3 point, Vec3* onMesh) const {
    return Nearest(point, AgentExtents(), nullptr, onMesh);
}

bool NavMesh::SamplePosition(Vec3 point, float maxDistance, NavHit* hit) const {
    // Written this way round so that NaN is refused along with negative distances.
    if (!(maxDistance >= 0)) return false;
    Vec3 onMesh;
    if (!Nearest(point, {maxDistance, maxDistance, maxDistance}, nullptr, &onMesh)) return false;
    float d = Distance(point, onMesh);
    // With a maxDistance of 1, a point 0.8 away on both x and z is in the box but about 1.13 off.
    if (d > maxDistance) return false;  // the search box reaches beyond the sphere
    // The normal is a fixed up vector, not the slope of the ground.
    if (hit) *hit = {onMesh, {0, 1, 0}, d};
    return true;
}

// Snaps both ends to the mesh, finds the chain of polygons between them, then pulls a straight
// line through it for the corners. Until the last step succeeds, out gets a path with no corners.
NavPathStatus NavMesh::CalculatePath(Vec3 from, Vec3 to, NavPath* out) const {
    NavPath path;
    dtPolyRef startRef = 0, endRef = 0;
    Vec3 start, end;
    if (!Nearest(from, AgentExtents(), &startRef, &start) || !Nearest(to, AgentExtents(), &endRef, &end)) {
        if (out) *out = path;
        return path.status;
    }
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    dtStatus st =
        query_->findPath(startRef, endRef, &start.x, &end.x, filter_.get(), polys, &count, kMaxPathPolys);
    if (dtStatusFailed(st) || count == 0) {
        if (out) *out = path;
        return path.status;
    }
    // Success alone does not mean the target was reached: a cut-off search or a full buffer ends early.
    bool partial = dtStatusDetail(st, DT_PARTIAL_RESULT) || dtStatusDetail(st, DT_OUT_OF_NODES) ||
                   dtStatusDetail(st, DT_BUFFER_TOO_SMALL) || polys[count - 1] != endRef;
    if (partial) {
        // Moves the end to the point of the last polygon reached that lies closest to the target,
        // so the path finishes on ground it can get to.
        float closest[3];
        if (dtStatusSucceed(query_->closestPointOnPoly(polys[count - 1], &end.x, closest, nullptr)))
            end = {closest[0], closest[1], closest[2]};
    }
    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    st = query_->findStraightPath(&start.x, &end.x, polys, count, corners, nullptr, nullptr, &cornerCount,
                                  kMaxCorners);
    if (dtStatusFailed(st) || cornerCount == 0) {
        if (out) *out = path;
        return path.status;
    }
    // More than kMaxCorners corners: the path stops early, so it cannot count as complete.
    if (dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) partial = true;
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    for (int i = 0; i < cornerCount; ++i)
        path.corners.push_back({corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]});
    if (out) *out = std::move(path);
    // Worked out again because path may have been moved from.
    return partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

// searchDistance limits only the step from the point onto the mesh; the wall is sought from there
// within kWallSearchRadius, and hit's distance is measured from that spot.
bool NavMesh::FindClosestEdge(Vec3 point, float searchDistance, NavHit* hit) const {
    dtPolyRef ref = 0;
    Vec3 centre;
    float r = std::max(searchDistance, 0.0f);
    if (!Nearest(point, {r, r, r}, &ref, &centre)) return false;
    float distance = 0;
    Vec3 wall = centre, normal;
    dtStatus st = query_->findDistanceToWall(ref, &centre.x, kWallSearchRadius, filter_.get(), &distance,
                                             &wall.x, &normal.x);
    // With no wall in range Detour returns the radius itself as the distance, and then there is no
    // wall point or normal to report.
    if (dtStatusFailed(st) || !(distance < kWallSearchRadius)) return false;
    if (hit) *hit = {wall, normal, distance};
    return true;
}

}  // namespace fw
