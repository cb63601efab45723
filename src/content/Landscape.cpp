#include "content/Landscape.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "content/ContentMath.h"
#include "content/Noise.h"

namespace fw::content {
namespace {

// The edges may be given in falling order to get a falling ramp: Smoothstep(0.93, 0.8, y) is 0 at
// y = 0.93, 0.5 at 0.865 and 1 at 0.8. They must differ, or the division has a zero divisor.
float Smoothstep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// The order matters: hills, then ridges, then water, which halves the height so far and rebases it
// on the shore, and last the path, which has to override the pools.
float HeightOf(const LandscapeStyle& s, float x, float z) {
    float h = s.hillHeight * Fractal(x / s.hillScale, z / s.hillScale, s.seed, 3);
    // Ridges: a rounded-square ring whose crest line wanders, with craggy noise that grows with height.
    const float open = LandscapeStyle::OpenDistance(x, z);
    const float wander = 8 * Fractal(x / 60, z / 60, s.seed + 17, 2);
    // Wander shifts both edges alike, so the crest line moves while the slope keeps its width.
    const float rise = Smoothstep(s.openRadius + wander, s.openRadius + wander + s.ridgeWidth, open);
    const float crag = 0.65f + 0.35f * Fractal(x / 18, z / 18, s.seed + 29, 3);
    h += s.ridgeHeight * rise * crag;
    if (s.hasWater()) {
        const float pool = Fractal(x / s.poolScale, z / s.poolScale, s.seed + 5, 2);
        // Fading the dip by 1 - rise keeps pools out of the ridges.
        const float dip = Smoothstep(0.12f, 0.34f, pool) * (1 - rise);
        h = s.waterLevel + s.shoreHeight + h * 0.5f - dip * (s.poolDepth + s.shoreHeight);
    }
    // The path: trodden flat, and dry (a causeway) through wet ground.
    const float onPath = 1 - Smoothstep(s.pathWidth * 0.5f, s.pathWidth * 1.5f, s.PathDistance(x, z));
    // With pathWidth 4, onPath is 1 up to 2 units from the line, 0.5 at 4 and 0 from 6. The
    // flattening also fades with rise, so the path does not cut through the ridges.
    if (onPath > 0) {
        const float flat = s.hillHeight * Fractal(x / (2 * s.hillScale), z / (2 * s.hillScale), s.seed, 2);
        float trodden = h + (flat - h) * onPath * (1 - rise);
        if (s.hasWater()) trodden = std::max(trodden, s.waterLevel + s.shoreHeight * onPath);
        h = trodden;
    }
    return h;
}

}  // namespace

float LandscapeStyle::PathX(float z) const {
    return pathAmplitude * std::sin(z / pathWavelength + pathPhase);
}

float LandscapeStyle::PathDistance(float x, float z) const {
    // The line's slope is at most amplitude / wavelength; dividing by its length turns the distance
    // across x into the distance to the line.
    const float slope = pathAmplitude / pathWavelength * std::cos(z / pathWavelength + pathPhase);
    return std::fabs(x - PathX(z)) / std::sqrt(1 + slope * slope);
}

// The fourth-power norm gives the rounded square: (10, 0) is 10 away and (10, 10) about 11.9,
// where a circle would give 14.1.
float LandscapeStyle::OpenDistance(float x, float z) {
    return std::pow(std::pow(std::fabs(x), 4.0f) + std::pow(std::fabs(z), 4.0f), 0.25f);
}

std::shared_ptr<const Terrain> BuildTerrain(const LandscapeStyle& s) {
    // One more sample than cells: halfExtent 100 and spacing 2 give 101. Rounding keeps a quotient
    // just under a whole number from losing a row.
    const int samples = static_cast<int>(std::lround(2 * s.halfExtent / s.spacing)) + 1;
    auto t = std::make_shared<Terrain>(samples, samples, s.spacing, Vec2{-s.halfExtent, -s.halfExtent});
    for (int r = 0; r < samples; ++r)
        for (int c = 0; c < samples; ++c) {
            const Vec3 p = t->Sample(c, r);
            t->height(c, r) = HeightOf(s, p.x, p.z);
        }
    return t;
}

namespace {

// Here c and r index the whole terrain, not the tile, so tiles that share an edge compute
// identical vertices there and no seam shows. Colours are layered, each Mix covering part of the
// ones before it.
MeshVertex GroundVertex(const Terrain& t, const LandscapeStyle& s, bool snow, int c, int r) {
    const GroundPalette& pal = s.palette;
    MeshVertex v;
    v.position = t.Sample(c, r);
    v.normal = t.SmoothNormal(c, r);
    const float x = v.position.x, z = v.position.z, y = v.position.y;
    const float speckle = Hash01(c, r, s.seed + 3);
    Color col = Mix(pal.low, pal.high, std::clamp(Fractal(x / 9, z / 9, s.seed + 41, 2) + 0.5f, 0.0f, 1.0f));
    col = Mix(col, pal.patch, 0.7f * Smoothstep(0.15f, 0.45f, Fractal(x / 14, z / 14, s.seed + 43, 2)));
    // The falling edges leave level ground (normal y near 1) untouched and paint it fully as slope
    // from 0.8 down.
    col = Mix(col, pal.slope, Smoothstep(0.93f, 0.8f, v.normal.y));
    const float rise =
        Smoothstep(s.openRadius, s.openRadius + s.ridgeWidth, LandscapeStyle::OpenDistance(x, z));
    col = Mix(col, pal.rock, Smoothstep(0.3f, 0.8f, rise) * Smoothstep(0.97f, 0.75f, v.normal.y));
    if (s.hasWater())
        col = Mix(col, pal.shore, Smoothstep(s.waterLevel + s.shoreHeight * 0.9f, s.waterLevel, y));
    const float path = 1 - Smoothstep(s.pathWidth * 0.35f, s.pathWidth, s.PathDistance(x, z));
    col = Mix(col, pal.path, path * (1 - rise));
    if (snow) {
        // Snow settles on flat ground and crests; steep rock and the trodden path show through.
        const float lie = Smoothstep(0.78f, 0.9f, v.normal.y) * (1 - 0.8f * path);
        // Speckle above 0.5 lifts the factor past 1, and Mix does not clamp, hence the clamp.
        col = Mix(col, pal.snow, std::clamp(lie * (0.85f + 0.3f * speckle), 0.0f, 1.0f));
    }
    // A little per-vertex variation breaks up the broad bands into facets.
    const float shade = 0.93f + 0.14f * speckle;
    v.color = {col.r * shade, col.g * shade, col.b * shade, 1};
    return v;
}

}  // namespace

// Expects vertices row by row, columns + 1 to a row. For 2 by 1 cells the first cell gives 0, 4, 1
// and 0, 3, 4.
std::shared_ptr<const std::vector<std::uint32_t>> GridIndices(int columns, int rows) {
    static std::mutex lock;  // the warm-up threads make grounds at once
    static std::map<std::pair<int, int>, std::shared_ptr<const std::vector<std::uint32_t>>> made;
    const std::lock_guard hold(lock);
    // The lock is held while a list is built, so a second thread wanting the same size waits and
    // shares it. Entries stay for the whole run.
    auto& indices = made[{columns, rows}];
    if (indices) return indices;
    auto list = std::make_shared<std::vector<std::uint32_t>>();
    list->reserve(static_cast<std::size_t>(std::max(columns * rows, 0) * 6));
    const auto index = [&](int c, int r) { return static_cast<std::uint32_t>(r * (columns + 1) + c); };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Terrain::CellTriangles' split, wound counter-clockwise seen from above.
            list->insert(list->end(), {index(c, r), index(c + 1, r + 1), index(c + 1, r), index(c, r),
                                       index(c, r + 1), index(c + 1, r + 1)});
        }
    indices = std::move(list);
    return indices;
}

MeshPtr BuildGroundMesh(const Terrain& t, const LandscapeStyle& s, bool snow, int column, int row,
                        int columns, int rows) {
    // Trims the request to the cells that exist: with 101 samples, column 96 and 16 columns leave
    // 4. The terrain needs at least one sample each way, or the clamp bounds cross.
    column = std::clamp(column, 0, t.columns() - 1);
    row = std::clamp(row, 0, t.rows() - 1);
    columns = std::clamp(columns, 0, t.columns() - 1 - column);
    rows = std::clamp(rows, 0, t.rows() - 1 - row);
    auto mesh = std::make_shared<MeshData>();
    // Every theme's ground stays for the run: its vertices are kept packed as they are uploaded.
    mesh->packed.reserve(static_cast<std::size_t>((columns + 1) * (rows + 1)));
    // Inclusive bounds, because n cells need n + 1 vertices, in the order GridIndices counts them.
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c)
            mesh->packed.push_back(Pack(GroundVertex(t, s, snow, column + c, row + r)));
    mesh->sharedIndices = GridIndices(columns, rows);  // the same for every tile of its size
    mesh->RecomputeBounds();
    return mesh;
}

std::vector<MeshPtr> BuildGroundTiles(const Terrain& t, const LandscapeStyle& s, bool snow, int tileCells) {
    std::vector<MeshPtr> tiles;
    // A step of zero would never end the loops below.
    tileCells = std::max(tileCells, 1);
    // The last sample starts no cell. With 101 samples and 16 cells a tile, tiles start at 0, 16
    // and so on to 96, the last one cut to 4 cells by BuildGroundMesh.
    for (int r = 0; r + 1 < t.rows(); r += tileCells)
        for (int c = 0; c + 1 < t.columns(); c += tileCells)
            tiles.push_back(BuildGroundMesh(t, s, snow, c, r, tileCells, tileCells));
    return tiles;
}

MeshPtr BuildWaterMesh(const Terrain& ground, const LandscapeStyle& s, Color color) {
    auto mesh = std::make_shared<MeshData>();
    // A few metres between vertices, so per-vertex fog and the depth that draws the shore read right;
    // cells with dry ground at every corner are left out.
    constexpr int kQuads = 60;
    const float step = 2 * s.halfExtent / kQuads;
    std::vector<float> depth;
    for (int r = 0; r <= kQuads; ++r)
        for (int c = 0; c <= kQuads; ++c) {
            const float x = -s.halfExtent + step * static_cast<float>(c),
                        z = -s.halfExtent + step * static_cast<float>(r);
            depth.push_back(s.waterLevel - ground.HeightAt(x, z));
        }
    std::vector<std::int32_t> index(depth.size(), -1);
    auto vertex = [&](int r, int c) {
        const std::size_t i = static_cast<std::size_t>(r * (kQuads + 1) + c);
        if (index[i] < 0) {
            index[i] = static_cast<std::int32_t>(mesh->vertices.size());
            MeshVertex v;
            v.position = {-s.halfExtent + step * static_cast<float>(c), s.waterLevel,
                          -s.halfExtent + step * static_cast<float>(r)};
            v.color = color;
            v.uv = {depth[i], 0};
            mesh->vertices.push_back(v);
        }
        return static_cast<std::uint32_t>(index[i]);
    };
    constexpr float kDry = -0.05f;  // metres above the water at which a corner counts as dry
    for (int r = 0; r < kQuads; ++r)
        for (int c = 0; c < kQuads; ++c) {
            const auto at = [&](int dr, int dc) {
                return depth[static_cast<std::size_t>((r + dr) * (kQuads + 1) + c + dc)];
            };
            if (std::max({at(0, 0), at(0, 1), at(1, 0), at(1, 1)}) < kDry) continue;
            const std::uint32_t a = vertex(r, c), b = vertex(r, c + 1), d = vertex(r + 1, c),
                                e = vertex(r + 1, c + 1);
            // Counter-clockwise seen from above.
            mesh->indices.insert(mesh->indices.end(), {a, d, b, b, d, e});
        }
    mesh->RecomputeBounds();
    return mesh;
}

}  // namespace fw::content
