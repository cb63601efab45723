#include "scenes/LevelLayout.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "campaign/LevelTable.h"
#include "campaign/Themes.h"
#include "content/Species.h"
#include "engine/Mat4.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/render/InstancedMesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/world/SolidVolumes.h"
#include "scenes/Skies.h"

namespace fw::scenes {

using namespace campaign;

namespace {

using content::Placement;
using content::PropKind;

constexpr float kBlockHeight = 3;  // obstacle blocks stand well over an agent's climb

// A block round a prop's footprint, turned with it: trees and rocks square round the trunk or stone,
// logs along their length.
void AddBlock(NavMeshInput& nav, const Placement& p) {
    const float r = content::BlockingRadius(p.kind) * p.scale;
    const Vec3 half =
        p.kind == PropKind::Log ? Vec3{r, kBlockHeight / 2, 0.35f * p.scale} : Vec3{r, kBlockHeight / 2, r};
    const Mat4 place = Mat4::TRS(p.position + Vec3{0, kBlockHeight / 2 - 0.5f, 0},
                                 Quat::AngleAxis(p.yawDeg, {0, 1, 0}), {1, 1, 1});
    const int base = static_cast<int>(nav.vertices.size());
    for (int i = 0; i < 8; ++i)
        nav.vertices.push_back(place.TransformPoint(
            {i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z}));
    static constexpr int kFaces[12][3] = {{0, 1, 3}, {0, 3, 2}, {4, 6, 7}, {4, 7, 5}, {0, 4, 5}, {0, 5, 1},
                                          {2, 3, 7}, {2, 7, 6}, {0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}};
    for (auto& f : kFaces) {
        nav.triangles.insert(nav.triangles.end(), {base + f[0], base + f[1], base + f[2]});
        nav.walkable.push_back(false);
    }
}

// Which cells of the terrain inside the play area the wolf can reach over dry ground from its start.
// Dry ground cut off by water would make islands of the mesh that nothing can walk to; they stay out.
// A cell half in the water is reached when a dry neighbour is, but leads nowhere itself.
std::vector<char> ReachedCells(const LevelDesign& d, const Terrain& t, const content::LandscapeStyle& land) {
    const int cols = t.columns() - 1, rows = t.rows() - 1;
    std::vector<char> state(static_cast<std::size_t>(cols * rows), 0);  // 0 out, 1 wet, 2 partly, 3 dry
    const auto dry = [&](int c, int r) {
        return !land.hasWater() || t.height(c, r) > land.waterLevel + 0.05f;
    };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const Vec3 lo = t.Sample(c, r), hi = t.Sample(c + 1, r + 1);
            if (!content::InsidePlayArea(lo.x, lo.z, d.playHalf) ||
                !content::InsidePlayArea(hi.x, hi.z, d.playHalf) ||
                !content::InsidePlayArea(lo.x, hi.z, d.playHalf) ||
                !content::InsidePlayArea(hi.x, lo.z, d.playHalf))
                continue;
            const int corners = dry(c, r) + dry(c + 1, r) + dry(c, r + 1) + dry(c + 1, r + 1);
            state[static_cast<std::size_t>(r * cols + c)] = corners == 4 ? 3 : corners > 0 ? 2 : 1;
        }
    std::vector<char> reached(state.size(), 0);
    const int c0 = static_cast<int>((d.start.x - t.origin().x) / t.spacing());
    const int r0 = static_cast<int>((d.start.z - t.origin().y) / t.spacing());
    std::vector<int> open{r0 * cols + c0};
    reached[static_cast<std::size_t>(open.back())] = 1;
    while (!open.empty()) {
        const int at = open.back();
        open.pop_back();
        if (state[static_cast<std::size_t>(at)] != 3) continue;  // partly wet: reached, but no further
        const int c = at % cols, r = at / cols;
        for (const auto& [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nc = c + dc, nr = r + dr;
            if (nc < 0 || nr < 0 || nc >= cols || nr >= rows) continue;
            const auto n = static_cast<std::size_t>(nr * cols + nc);
            if (reached[n] || state[n] < 2) continue;
            reached[n] = 1;
            open.push_back(static_cast<int>(n));
        }
    }
    return reached;
}

std::shared_ptr<const NavMeshInput> Navigation(const LevelDesign& d, const std::vector<Placement>& props) {
    auto nav = std::make_shared<NavMeshInput>();
    const Terrain& t = ThemeTerrain(d.theme);
    const content::LandscapeStyle& land = Theme(d.theme).land;
    const std::vector<char> reached = ReachedCells(d, t, land);
    const int cols = t.columns() - 1;
    for (int r = 0; r + 1 < t.rows(); ++r)
        for (int c = 0; c < cols; ++c) {
            if (!reached[static_cast<std::size_t>(r * cols + c)]) continue;
            for (const auto& tri : t.CellTriangles(c, r)) {
                bool dry = true;
                for (const Vec3& v : tri) dry = dry && (!land.hasWater() || v.y > land.waterLevel + 0.05f);
                nav->AddTriangle(tri[0], tri[1], tri[2], dry);
            }
        }
    for (const Placement& p : props)
        if (content::BlockingRadius(p.kind) > 0 &&
            content::InsidePlayArea(p.position.x, p.position.z, d.playHalf + 3))
            AddBlock(*nav, p);
    return nav;
}

}  // namespace

LevelLayout BuildLevelLayout(int level) {
    const LevelDesign d = DesignOfLevel(level);
    const ThemeDesign& theme = Theme(d.theme);
    LevelLayout layout;
    layout.clearings.push_back({{d.start.x, d.start.z}, kStartClearing});
    layout.clearings.push_back({{0, 2}, d.playHalf * 0.18f});  // the middle, where the chase turns
    for (const PreyPlacement& a : d.animals)
        layout.clearings.push_back({{a.position.x, a.position.z}, kPreyClearing});
    content::ScatterInput in;
    in.terrain = &ThemeTerrain(d.theme);
    in.style = &theme.land;
    in.playHalf = d.playHalf;
    in.clearings = layout.clearings;
    in.rules = theme.scatter;
    in.seed = d.seed;
    layout.props = content::Scatter(in);
    layout.props.shrink_to_fit();  // kept for the run
    return layout;
}

std::shared_ptr<const NavMeshInput> NavigationOfLevel(int level) {
    const int at = std::clamp(level, 0, kLevelCount - 1);
    return Navigation(DesignOfLevel(at), LayoutOfLevel(at).props);
}

namespace {

// Each level's walkable mesh once known, kept for the run. Never freed: a prefetch's worker may still
// fill a slot while the process exits.
struct LevelMeshes {
    std::mutex lock;
    std::array<std::shared_ptr<NavMesh>, kLevelCount> mesh;

    void Keep(int level, const std::shared_ptr<NavMesh>& found) {
        std::lock_guard hold(lock);
        auto& slot = mesh[static_cast<std::size_t>(level)];
        if (!slot) slot = found;
    }
    std::shared_ptr<NavMesh> Kept(int level) {
        std::lock_guard hold(lock);
        return mesh[static_cast<std::size_t>(level)];
    }
};

LevelMeshes& Meshes() {
    static auto* meshes = new LevelMeshes();
    return *meshes;
}

}  // namespace

std::shared_ptr<NavMesh> MeshOfLevel(int level, std::string* error) {
    const int at = std::clamp(level, 0, kLevelCount - 1);
    if (auto kept = Meshes().Kept(at)) return kept;
    // Not prefetched, or its build not done: the cache waits for a worker on it or builds it here.
    std::shared_ptr<NavMesh> found = NavMesh::Cached(*NavigationOfLevel(at), {}, error);
    if (found) Meshes().Keep(at, found);
    return found;
}

namespace {

// The running warm-up's queue; null when none runs (tests), and the asking thread makes the input.
std::atomic<LevelWarmUp::NavigationQueue*> g_navigationQueue{nullptr};

void AskForMesh(int level) {
    // The mesh is kept for the level as soon as a worker has it, so that a load neither makes the
    // level's input again nor hashes it to find the mesh.
    NavMesh::Prefetch(NavigationOfLevel(level), {}, [level](const std::shared_ptr<NavMesh>& built) {
        if (built) Meshes().Keep(level, built);
    });
}

}  // namespace

void PrefetchNavigation(int level) {
    static std::array<std::atomic<bool>, kLevelCount> asked{};
    const int at = std::clamp(level, 0, kLevelCount - 1);
    if (asked[static_cast<std::size_t>(at)].exchange(true)) return;
    if (LevelWarmUp::NavigationQueue* q = g_navigationQueue.load()) {
        std::lock_guard hold(q->lock);
        q->levels.push_back(at);
        q->wake.notify_one();
        return;
    }
    AskForMesh(at);
}

bool BakeLevelMeshes(const std::string& directory, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) {
        if (error) *error = "cannot make " + directory + ": " + ec.message();
        return false;
    }
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec))
        if (entry.path().extension() == ".navmesh") std::filesystem::remove(entry.path(), ec);
    // A few levels at a time; each build is independent of the others.
    std::atomic<int> next{0};
    std::mutex failures;
    std::string firstError;
    std::array<std::thread, 4> bakers;
    for (std::thread& t : bakers)
        t = std::thread([&] {
            for (int level; (level = next++) < kLevelCount;) {
                std::string why;
                if (NavMesh::Bake(*NavigationOfLevel(level), {}, directory, &why)) continue;
                std::lock_guard hold(failures);
                if (firstError.empty()) firstError = "level " + std::to_string(level + 1) + ": " + why;
            }
        });
    for (std::thread& t : bakers) t.join();
    if (!firstError.empty() && error) *error = firstError;
    return firstError.empty();
}

const LevelLayout& LayoutOfLevel(int level) {
    // One lock per level, so that warm-up threads build different levels at once.
    static std::array<std::unique_ptr<LevelLayout>, kLevelCount> layouts;
    static std::array<std::mutex, kLevelCount> locks;
    const auto at = static_cast<std::size_t>(std::clamp(level, 0, kLevelCount - 1));
    std::lock_guard guard(locks[at]);
    auto& l = layouts[at];
    if (!l) l = std::make_unique<LevelLayout>(BuildLevelLayout(static_cast<int>(at)));
    return *l;
}

float ClearanceFromProps(int level, Vec3 point) {
    float nearest = std::numeric_limits<float>::max();
    for (const Placement& p : LayoutOfLevel(level).props) {
        const float r = content::BlockingRadius(p.kind) * p.scale;
        if (r <= 0) continue;
        const float reach = p.kind == PropKind::Log ? r : r * 1.4142f;  // to a corner of the block
        nearest = std::min(
            nearest, std::max(std::hypot(point.x - p.position.x, point.z - p.position.z) - reach, 0.0f));
    }
    return nearest;
}

namespace {

// A level's props as instance lists by kind, in the order each kind first appears; worked out once per
// run, since a level may be played again.
using PropSets = std::vector<std::pair<PropKind, std::shared_ptr<std::vector<UprightInstance>>>>;

const PropSets& PropSetsOfLevel(int level, bool snow) {
    static std::array<std::unique_ptr<PropSets>, kLevelCount> sets;
    static std::array<std::mutex, kLevelCount> locks;
    const auto at = static_cast<std::size_t>(std::clamp(level, 0, kLevelCount - 1));
    std::lock_guard guard(locks[at]);
    auto& s = sets[at];
    if (s) return *s;
    s = std::make_unique<PropSets>();
    std::array<int, content::kPropKinds> slot;
    slot.fill(-1);
    int tufts = 0;
    for (const Placement& p : LayoutOfLevel(static_cast<int>(at)).props) {
        // Snow covers most of the grass: one tuft in three shows through.
        if (snow && p.kind == PropKind::Grass && tufts++ % 3 != 0) continue;
        int& at = slot[static_cast<std::size_t>(p.kind)];
        if (at < 0) {
            at = static_cast<int>(s->size());
            s->push_back({p.kind, std::make_shared<std::vector<UprightInstance>>()});
        }
        (*s)[static_cast<std::size_t>(at)].second->push_back(
            UprightInstance::Of(p.position, p.yawDeg, p.scale));
    }
    for (auto& set : *s) set.second->shrink_to_fit();  // kept for the run
    return *s;
}

// A level's props as the camera's volumes, each naming its copy in the level's sets (by the sets' order
// of kinds); worked out once per run.
std::shared_ptr<const SolidVolumes::Grid> VolumesOfLevel(int level) {
    static std::array<std::shared_ptr<const SolidVolumes::Grid>, kLevelCount> grids;
    static std::array<std::mutex, kLevelCount> locks;
    const auto at = static_cast<std::size_t>(std::clamp(level, 0, kLevelCount - 1));
    std::lock_guard guard(locks[at]);
    if (grids[at]) return grids[at];
    std::array<int, content::kPropKinds> slot, copies{};
    slot.fill(-1);
    int sets = 0;
    std::vector<SolidVolume> volumes;
    for (const Placement& p : LayoutOfLevel(static_cast<int>(at)).props) {
        const auto k = static_cast<std::size_t>(p.kind);
        if (slot[k] < 0) slot[k] = sets++;
        const std::uint32_t copy = static_cast<std::uint32_t>(copies[k]++);
        const Quat turn = Quat::AngleAxis(p.yawDeg, {0, 1, 0});
        for (const content::PropVolume& v : content::PropVolumes(p.kind))
            volumes.push_back({p.position + turn * (v.a * p.scale), p.position + turn * (v.b * p.scale),
                               v.radius * p.scale, v.seeThrough, slot[k], copy});
    }
    grids[at] = SolidVolumes::Build(std::move(volumes));
    return grids[at];
}

}  // namespace

namespace {

// What dressing `level` needs besides its walkable mesh.
void WarmLevel(int level) {
    const LevelDesign d = DesignOfLevel(level);
    const bool snow = d.dayTime == DayTime::snow;
    ThemeGround(d.theme, snow);
    for (const auto& set : PropSetsOfLevel(level, snow)) {
        const PropKind kind = set.first;
        ThemeProp(d.theme, kind, snow, false);
        if (kind == PropKind::Conifer || kind == PropKind::Broadleaf) ThemeProp(d.theme, kind, snow, true);
    }
}

}  // namespace

LevelWarmUp::LevelWarmUp(int firstLevel) {
    const int first = std::clamp(firstLevel, 0, kLevelCount - 1);
    g_navigationQueue = &navigation_;
    navigationThread_ = std::thread([this] {
        for (;;) {
            std::unique_lock hold(navigation_.lock);
            navigation_.wake.wait(hold, [this] { return navigation_.stop || !navigation_.levels.empty(); });
            if (navigation_.stop) return;
            const int level = navigation_.levels.front();
            navigation_.levels.pop_front();
            hold.unlock();
            AskForMesh(level);
        }
    });
    firstLevels_ = std::thread([this, first] {
        for (int k = 0; k < kLevelsMadeAhead && !stop_; ++k) {
            const int level = (first + k) % kLevelCount;
            PrefetchNavigation(level);
            WarmLevel(level);
        }
    });
    // The showroom's wolves, then the prey: each model is built once per run, and the menus come first.
    models_ = std::thread([this] {
        for (int s = 0; s < content::kSpeciesCount && !stop_; ++s)
            content::ModelOf(static_cast<content::Species>(s));
    });
    // Every load of the gameplay scene lays out all three themes' terrains: they come first, then the
    // dressing of the levels beyond the first few, shared out, each thread taking every few.
    const int stride = static_cast<int>(sharers_.size());
    for (int t = 0; t < stride; ++t)
        sharers_[static_cast<std::size_t>(t)] = std::thread([this, first, t, stride] {
            for (int theme = t; theme < kThemeCount; theme += stride) SharedThemeTerrain(theme);
            for (int level = t; level < kLevelCount && !stop_; level += stride) {
                const int k = (level - first + kLevelCount) % kLevelCount;
                if (k >= kLevelsMadeAhead) WarmLevel(level);
            }
        });
}

LevelWarmUp::~LevelWarmUp() {
    stop_ = true;
    firstLevels_.join();  // it asks for meshes too
    models_.join();
    for (std::thread& t : sharers_) t.join();
    g_navigationQueue = nullptr;
    {
        std::lock_guard hold(navigation_.lock);
        navigation_.stop = true;  // levels still queued are left: nothing will play them now
    }
    navigation_.wake.notify_all();
    navigationThread_.join();
}

void DressLevel(Engine& e, Object& root, int level) {
    const LevelDesign d = DesignOfLevel(level);
    const bool snow = d.dayTime == DayTime::snow;

    Object& ground = e.CreateObject("Ground", &root);
    for (const MeshPtr& tile : ThemeGround(d.theme, snow)) {
        auto& g = e.CreateObject("Tile", &ground).AddComponent<MeshRenderer>();
        g.mesh = tile;
        g.castShadows = false;  // the hills are gentle; what they would cast is not worth the pass
        if (d.dayTime == DayTime::rain) g.tint = {0.74f, 0.76f, 0.8f, 1};  // wet ground is darker
    }

    // On snow days the pools are frozen: a pale sheet just over the water hides it.
    if (MeshPtr water = ThemeWater(d.theme); snow && water) {
        Object& ice = e.CreateObject("Ice", &root);
        ice.localPosition = {0, 0.02f, 0};
        auto& sheet = ice.AddComponent<MeshRenderer>();
        sheet.mesh = water;
        sheet.tint = {0.72f, 0.78f, 0.84f, 1};
        sheet.castShadows = false;
        sheet.glossiness = 0.5f;
    }

    // Far copies of trees switch to their cheap version; small things vanish early.
    struct Look {
        float lod, draw;
        bool thin, shadows;
    };
    static constexpr Look kLooks[content::kPropKinds] = {
        {45, 140, false, true}, {45, 140, false, true}, {30, 70, true, true}, {0, 35, true, false},
        {40, 110, false, true}, {0, 60, false, true},   {0, 50, true, false}};
    auto& volumes = root.AddComponent<SolidVolumes>();
    volumes.grid = VolumesOfLevel(level);
    for (const auto& [kind, instances] : PropSetsOfLevel(level, snow)) {
        InstancedMesh* set = &e.CreateObject(content::PropName(kind), &root).AddComponent<InstancedMesh>();
        volumes.meshes.push_back(set->HandleTo<InstancedMesh>());
        const bool tree = kind == PropKind::Conifer || kind == PropKind::Broadleaf;
        set->mesh = ThemeProp(d.theme, kind, snow, false);
        if (tree) set->lodMesh = ThemeProp(d.theme, kind, snow, true);
        const Look& look = kLooks[static_cast<int>(kind)];
        set->lodDistance = tree ? look.lod : look.draw;
        set->drawDistance = look.draw;
        set->thinnable = look.thin;
        set->castShadows = look.shadows;
        set->sharedUpright = instances;
    }

    root.AddComponent<NavMeshSurface>().findMesh = [level](std::string* error) {
        return MeshOfLevel(level, error);
    };
    MakeSky(e, root, d.theme, d.dayTime);
}

}  // namespace fw::scenes
