// Each level's own ground cover: the seeded scatter of plants and props over its theme's terrain, with
// clearings kept round the wolf's start, the middle and every animal (built once per level for the run),
// and the navigation input made of the terrain's triangles inside the play area (a rounded square) (under
// water: not walkable) and a block round every prop that stands in the way.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "content/Scatter.h"
#include "engine/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "level/GameLvls.h"

namespace fw::scenes {

struct LevelLayout {
    std::vector<content::Placement> props;
    std::vector<content::Clearing> clearings;
};

// `level` 0 to kLevelCount - 1: built on first use and kept for the run.
const LevelLayout& LayoutOfLevel(int level);
// The same, built afresh.
LevelLayout BuildLevelLayout(int level);
// The level's navigation input, made afresh on every call from its terrain and kept layout: it is needed
// only until its mesh is built, and the mesh cache keeps the mesh.
std::shared_ptr<const NavMeshInput> NavigationOfLevel(int level);
// The level's walkable mesh, found in the mesh cache (or built) the first time and kept for the run;
// null with `error` set when it cannot be built.
std::shared_ptr<NavMesh> MeshOfLevel(int level, std::string* error);
// Has the level's walkable mesh built for the cache on a worker (NavMesh::Prefetch), the first time only:
// the cache keeps it for the run.
void PrefetchNavigation(int level);

// Horizontal distance from (x, z) to the nearest blocking prop's footprint of `level` (0 inside one).
float ClearanceFromProps(int level, Vec3 point);

// Fills the level's root: "Ground" (the theme's ground in tiles, snowy on snow days), one "<Kind>" instanced
// mesh per kind of prop, the NavMeshSurface, and the sky, light and weather of its day time (Skies.h).
void DressLevel(Engine& e, Object& root, int level);

// Builds every level's walkable mesh and writes it into `directory` (made if need be; meshes baked
// before are removed), for NavMesh::SetBakedDirectory. False with `error` set when one fails.
bool BakeLevelMeshes(const std::string& directory, std::string* error);

// How many levels from the one about to be played are made ahead of need. A player reaches them in
// order, so a few keep every load ready, even for the headless autoplay, which plays a level in a few
// milliseconds; making all thirty would hold the memory of levels not played.
inline constexpr int kLevelsMadeAhead = 5;

// Works out on worker threads what dressing the levels takes (layouts, grounds, props, walkable meshes)
// for `firstLevel` and the kLevelsMadeAhead - 1 after it, the layouts, grounds and props of the rest, and
// the animals' models, so that loads find them made. Everything it makes
// is what the first use would make. While it lives, PrefetchNavigation makes a level's navigation input
// on one of its threads rather than on the thread that asks (the main thread, during a load).
// Destroying it stops after the level under way and waits: keep it in `main`'s scope, so it ends before
// anything it uses does.
class LevelWarmUp {
public:
    explicit LevelWarmUp(int firstLevel);
    ~LevelWarmUp();
    LevelWarmUp(const LevelWarmUp&) = delete;
    LevelWarmUp& operator=(const LevelWarmUp&) = delete;

    // The levels whose navigation input is wanted, for the thread that makes them.
    struct NavigationQueue {
        std::mutex lock;
        std::condition_variable wake;
        std::deque<int> levels;
        bool stop = false;
    };

private:
    std::atomic<bool> stop_{false};
    NavigationQueue navigation_;
    std::thread firstLevels_;             // the first level and the few after it
    std::array<std::thread, 3> sharers_;  // the terrains, then the rest of the levels between them
    std::thread models_;                  // the animals' models
    std::thread navigationThread_;        // makes the inputs of queued levels
};

}  // namespace fw::scenes
