/*
 * Turns the number of a theme into its settings and into the shared terrain, ground tiles, props
 * and water made from them. The settings table comes first, terrain is built from a theme's
 * landscape style, and tiles and water need both; props need only the palette. Each getter finds
 * its slot in a static cache, takes that slot's lock and builds only if the slot is still empty. A
 * filled slot is never changed again, so the references handed out stay good after the lock is
 * released. MakeEnvironment puts the terrain and water into scene objects, while ground tiles and
 * props are left to other callers.
 */
#include "campaign/Themes.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>

#include "engine/render/MeshRenderer.h"
#include "engine/world/TerrainSurface.h"

namespace fw::campaign {
namespace {

using content::PropKind;
using content::ScatterRule;

// Bands (see ScatterRule): the play area, a dense belt just outside it that closes the view, and the
// wilder ground out to the ridges.
ScatterRule Inside(PropKind kind, float spacing, float chance, float lo = 0.8f, float hi = 1.2f) {
    // The values fill ScatterRule by position, so a field added or moved there would shift the
    // bands in all three helpers.
    return {kind, spacing, chance, 0, 0, 1, -1, lo, hi};
}
ScatterRule Belt(PropKind kind, float spacing, float chance, float lo = 0.9f, float hi = 1.4f) {
    return {kind, spacing, chance, 1, 1, 1, 12, lo, hi};
}
ScatterRule Beyond(PropKind kind, float spacing, float chance, float lo = 0.9f, float hi = 1.5f) {
    // Only this band gives a value after `hi`; the other two leave that field at its default.
    return {kind, spacing, chance, 1, 12, 3, 0, lo, hi, 35};
}

std::vector<ThemeDesign> Designs() {
    // Made at full size so the references below stay valid: growing the vector later could leave
    // them dangling. The order must match ThemeOfLevel and the rows of kMix in LevelTable.cpp.
    std::vector<ThemeDesign> themes(kThemeCount);
    ThemeDesign& forest = themes[0];
    forest.name = "Forest";
    // Forest air a little green, highland air clear and cool, marsh air heavy and yellow-grey.
    forest.sky = {"ForestSky", {0.55f, 0.75f, 0.55f, 1}, 0.1f};
    // The seed drives the noise of both the heights and the ground colours, so a new one also
    // moves where animals find good ground. The path's line does not depend on it, only on the
    // path values.
    forest.land.seed = 11;
    forest.land.hillHeight = 1.6f;
    forest.land.ridgeHeight = 16;
    forest.land.pathPhase = 0.6f;
    forest.land.palette = {{0.2f, 0.34f, 0.14f, 1},  {0.32f, 0.44f, 0.18f, 1}, {0.36f, 0.3f, 0.18f, 1},
                           {0.38f, 0.37f, 0.33f, 1}, {0.46f, 0.36f, 0.22f, 1}, {0.3f, 0.26f, 0.18f, 1}};
    // Set after the palette, since assigning the whole palette would put this back to its default.
    forest.land.palette.patch = {0.36f, 0.4f, 0.16f, 1};
    forest.props.needles = {0.1f, 0.27f, 0.15f, 1};
    forest.props.leaves = {0.24f, 0.45f, 0.16f, 1};
    forest.props.grass = {0.3f, 0.52f, 0.18f, 1};
    forest.scatter = {Inside(PropKind::Conifer, 9, 0.35f),
                      Inside(PropKind::Broadleaf, 11, 0.3f),
                      Inside(PropKind::Rock, 10, 0.5f, 0.6f, 1.4f),
                      Inside(PropKind::Log, 14, 0.45f),
                      Inside(PropKind::Bush, 6, 0.3f),
                      Inside(PropKind::Grass, 1.8f, 0.7f),
                      Belt(PropKind::Conifer, 3.2f, 0.8f),
                      Belt(PropKind::Broadleaf, 5, 0.4f),
                      Belt(PropKind::Bush, 5, 0.4f),
                      Beyond(PropKind::Conifer, 7, 0.7f),
                      Beyond(PropKind::Broadleaf, 10, 0.4f)};

    ThemeDesign& high = themes[1];
    high.name = "Highlands";
    high.sky = {"HighlandsSky", {0.6f, 0.72f, 0.9f, 1}, 0.08f};
    high.land.seed = 23;
    high.land.hillHeight = 2.6f;
    high.land.hillScale = 48;
    // Scaled by 0.65 + 0.35 x noise in HeightOf: where that noise is zero, a full ridge adds 30 x
    // 0.65 = 19.5 m.
    high.land.ridgeHeight = 30;
    high.land.ridgeWidth = 45;
    high.land.pathAmplitude = 10;
    // Divides z inside a sine, so one full swing takes 2 pi x 24, about 151 m. With amplitude 10
    // the path drifts at most 10 / 24, about 0.42 m sideways per metre of z. The wolf starts on
    // this line.
    high.land.pathWavelength = 24;
    high.land.pathPhase = 2.1f;
    high.land.palette = {{0.4f, 0.47f, 0.25f, 1},  {0.52f, 0.53f, 0.32f, 1}, {0.45f, 0.38f, 0.3f, 1},
                         {0.47f, 0.47f, 0.48f, 1}, {0.5f, 0.46f, 0.38f, 1},  {0.35f, 0.3f, 0.22f, 1}};
    high.land.palette.patch = {0.52f, 0.42f, 0.3f, 1};  // heather
    high.props.needles = {0.12f, 0.26f, 0.22f, 1};
    high.props.leaves = {0.45f, 0.5f, 0.22f, 1};
    high.props.grass = {0.55f, 0.56f, 0.3f, 1};
    high.props.rock = {0.56f, 0.55f, 0.54f, 1};
    high.scatter = {Inside(PropKind::Rock, 8, 0.35f, 0.7f, 1.8f),
                    Inside(PropKind::Conifer, 14, 0.25f),
                    Inside(PropKind::Bush, 7, 0.25f),
                    Inside(PropKind::Grass, 1.9f, 0.65f),
                    Belt(PropKind::Conifer, 3.6f, 0.7f),
                    Belt(PropKind::Rock, 6, 0.35f, 1, 2.4f),
                    Beyond(PropKind::Conifer, 9, 0.5f),
                    Beyond(PropKind::Rock, 10, 0.4f, 1.5f, 3.5f)};

    ThemeDesign& marsh = themes[2];
    marsh.name = "Marsh";
    marsh.sky = {"MarshSky", {0.72f, 0.72f, 0.5f, 1}, 0.18f};
    marsh.land.seed = 37;
    marsh.land.hillHeight = 0.7f;
    marsh.land.ridgeHeight = 14;
    marsh.land.waterLevel = 0;
    // In wet themes HeightOf halves the hills and sinks the pools from shore height. Off the path
    // and ridges, a full dip where the hill noise is zero ends at 0 - 0.5, half a metre under the
    // water.
    marsh.land.poolDepth = 0.5f;
    marsh.land.poolScale = 16;
    marsh.land.pathAmplitude = 6;
    marsh.land.pathPhase = 4.0f;
    marsh.land.palette = {{0.3f, 0.36f, 0.18f, 1},  {0.42f, 0.45f, 0.24f, 1}, {0.35f, 0.32f, 0.2f, 1},
                          {0.36f, 0.36f, 0.32f, 1}, {0.44f, 0.38f, 0.26f, 1}, {0.27f, 0.24f, 0.16f, 1}};
    marsh.land.palette.patch = {0.5f, 0.46f, 0.26f, 1};
    marsh.props.needles = {0.16f, 0.28f, 0.16f, 1};
    marsh.props.leaves = {0.4f, 0.47f, 0.2f, 1};
    marsh.props.grass = {0.45f, 0.5f, 0.22f, 1};
    marsh.water = {0.42f, 0.55f, 0.64f, 0.75f};
    // Inside and Belt have no parameter for nearWater, so both reed rules are finished here before
    // the list copies them.
    ScatterRule reeds = Inside(PropKind::Reeds, 1.6f, 0.75f);
    reeds.nearWater = true;
    ScatterRule beltReeds = Belt(PropKind::Reeds, 2.5f, 0.6f);
    beltReeds.nearWater = true;
    marsh.scatter = {Inside(PropKind::Broadleaf, 12, 0.35f),
                     Inside(PropKind::Log, 15, 0.3f),
                     Inside(PropKind::Bush, 6, 0.35f),
                     Inside(PropKind::Grass, 1.9f, 0.6f),
                     reeds,
                     Belt(PropKind::Broadleaf, 4, 0.75f),
                     Belt(PropKind::Conifer, 5, 0.35f),
                     beltReeds,
                     Beyond(PropKind::Broadleaf, 8, 0.55f),
                     Beyond(PropKind::Conifer, 10, 0.4f)};
    return themes;
}

// Out-of-range themes fall to the nearest end: -1 gives 0 and 5 gives 2.
std::size_t Index(int theme) { return static_cast<std::size_t>(std::clamp(theme, 0, kThemeCount - 1)); }

// What the themes build, each piece on first use and kept for the life of the process. Warm-up threads
// and loads ask at once, so each piece has a lock of its own: a load that needs the water does not wait
// for a worker's ground tiles.
template <typename T>
struct Built {
    // A mutex can be neither copied nor moved, so these live in fixed arrays or are made in place
    // in a map.
    std::mutex lock;
    // Starts as a null pointer or an empty vector, which the getters read as not built yet.
    T value{};
};

}  // namespace

const ThemeDesign& Theme(int theme) {
    // The language runs this initialiser once even when several threads arrive together, so the
    // table needs no lock.
    static const std::vector<ThemeDesign> designs = Designs();
    return designs[Index(theme)];
}

std::shared_ptr<const Terrain> SharedThemeTerrain(int theme) {
    // A lock of each theme's own: the warm-up threads build the three terrains at once.
    static std::array<std::shared_ptr<const Terrain>, kThemeCount> terrains;
    static std::array<std::mutex, kThemeCount> locks;
    std::lock_guard lock(locks[Index(theme)]);
    auto& t = terrains[Index(theme)];
    // If the build throws, the slot stays null and the lock is released, so the next caller tries
    // again.
    if (!t) t = content::BuildTerrain(Theme(theme).land);
    return t;
}

// The temporary pointer dies here, but the static array still owns the terrain and keeps the
// reference valid.
const Terrain& ThemeTerrain(int theme) { return *SharedThemeTerrain(theme); }

bool DryAt(int theme, float x, float z, float margin) {
    const content::LandscapeStyle& land = Theme(theme).land;
    // Without water the answer comes before any terrain is asked for. In the marsh, water level 0
    // with a margin of 0.3 needs ground above 0.3 m; exactly 0.3 counts as wet.
    return !land.hasWater() || ThemeTerrain(theme).HeightAt(x, z) > land.waterLevel + margin;
}

const std::vector<MeshPtr>& ThemeGround(int theme, bool snow) {
    constexpr int kTileCells = 20;  // 40 m tiles: a few dozen draws, most of them out of view
    // Fetched before the tile lock is taken, so threads wanting the same tiles do not hold it
    // while the terrain is built.
    const std::shared_ptr<const Terrain> terrain = SharedThemeTerrain(theme);
    static std::array<std::array<Built<std::vector<MeshPtr>>, 2>, kThemeCount> tiles;
    Built<std::vector<MeshPtr>>& m = tiles[Index(theme)][snow ? 1 : 0];
    std::lock_guard lock(m.lock);
    if (m.value.empty()) m.value = content::BuildGroundTiles(*terrain, Theme(theme).land, snow, kTileCells);
    return m.value;
}

MeshPtr ThemeProp(int theme, PropKind kind, bool snowy, bool far) {
    static std::mutex listLock;
    static std::map<std::array<int, 4>, Built<MeshPtr>> meshes;  // a map's entries stay put
    Built<MeshPtr>* m = nullptr;
    {
        // Guards only the finding or adding of the entry. The build runs under the entry's own
        // lock, so different props can be built side by side, while a second request for the same
        // one waits and gets the finished mesh.
        std::lock_guard lock(listLock);
        m = &meshes[{static_cast<int>(Index(theme)), static_cast<int>(kind), snowy, far}];
    }
    std::lock_guard lock(m->lock);
    if (!m->value)
        m->value =
            content::BuildProp(kind, Theme(theme).props, snowy, 7u + static_cast<std::uint32_t>(theme), far);
    return m->value;
}

MeshPtr ThemeWater(int theme) {
    static std::array<Built<MeshPtr>, kThemeCount> sheets;
    Built<MeshPtr>& m = sheets[Index(theme)];
    std::lock_guard lock(m.lock);
    // A dry theme's slot stays null, and that null is the answer. The terrain's lock is taken
    // inside this one, so building a terrain must never ask for water. Vertices are white because
    // MakeEnvironment gives the colour as a tint.
    if (!m.value && Theme(theme).land.hasWater())
        m.value = content::BuildWaterMesh(*SharedThemeTerrain(theme), Theme(theme).land, {1, 1, 1, 1});
    return m.value;
}

Object& MakeEnvironment(Engine& e, int theme) {
    const ThemeDesign& t = Theme(theme);
    Object& root = e.CreateObject(t.name);
    TerrainSurface& ground = root.AddComponent<TerrainSurface>();
    // The same terrain the tiles and water were built from, so what animals stand on matches what
    // is drawn.
    ground.terrain = SharedThemeTerrain(theme);
    ground.waterLevel = t.land.waterLevel;
    if (t.land.hasWater()) {
        auto& sheet = e.CreateObject("Water", &root).AddComponent<MeshRenderer>();
        sheet.mesh = ThemeWater(theme);
        sheet.tint = t.water;  // translucent: the transparent pass, glossy under the sun
        sheet.castShadows = false;
        sheet.glossiness = 0.85f;
    }
    // Handed back inactive, so the caller must activate it when the theme is to be shown.
    root.SetActive(false);
    return root;
}

}  // namespace fw::campaign
