/*
 * Builds one small landscape from a fixed style and checks that everything derived from it agrees
 * with the terrain: the ground tiles, the water sheet and the scattered props. Terrain heights are
 * the common reference, read at the corners of tiles and water, on sample grids and under each
 * placed prop. Prop meshes are checked on their own, near version against far version. Scatter
 * takes the terrain and style by pointer and has to repeat itself for the same seed.
 */
#include "content/Landscape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/Props.h"
#include "content/Scatter.h"

namespace fw::content {
namespace {

// A small wet landscape: pools, ridges and a path in 60 m.
LandscapeStyle SmallMarsh() {
    LandscapeStyle s;
    // The seed is fixed because the tests compare this one landscape with set numbers, such as
    // more than 20 pool samples; another seed may call for other limits.
    s.seed = 5;
    s.halfExtent = 30;
    s.openRadius = 18;
    s.ridgeWidth = 8;
    s.waterLevel = 0;
    s.poolDepth = 0.8f;
    s.poolScale = 8;
    return s;
}

TEST(Landscape, TheDrawnGroundIsTheTerrainsOwnTrianglesEachCellOnce) {
    const LandscapeStyle style = SmallMarsh();
    const auto terrain = BuildTerrain(style);
    // The terrain counts grid points, and there is one cell fewer than points in each direction.
    const int cols = terrain->columns() - 1, rows = terrain->rows() - 1;
    for (bool snow : {false, true}) {
        // Tiles that do not divide the grid evenly: the last ones are narrower.
        std::vector<int> covered(static_cast<std::size_t>(cols * rows), 0);
        for (const MeshPtr& tile : BuildGroundTiles(*terrain, style, snow, 7)) {
            ASSERT_EQ(tile->Indices().size() % 6, 0u);
            // Six indices are one cell: two triangles of three corners.
            for (std::size_t i = 0; i < tile->Indices().size(); i += 6) {
                // The cell is found from its first corner, whose distance from the origin is a
                // whole number of spacings; rounding removes the float error. The origin is a 2D
                // point, so its y is the world's z.
                const Vec3 first = tile->PositionAt(tile->Indices()[i]);
                const int c =
                    static_cast<int>(std::lround((first.x - terrain->origin().x) / terrain->spacing()));
                const int r =
                    static_cast<int>(std::lround((first.z - terrain->origin().y) / terrain->spacing()));
                ASSERT_TRUE(c >= 0 && c < cols && r >= 0 && r < rows);
                ++covered[static_cast<std::size_t>(r * cols + c)];
                const auto tris = terrain->CellTriangles(c, r);
                for (std::size_t k = 0; k < 6; ++k) {
                    const Vec3 p = tile->PositionAt(tile->Indices()[i + k]);
                    // Corners must match exactly and in the same order: k = 4 is compared with
                    // triangle 1, corner 1. Any difference would let the drawn ground part from
                    // the one that heights are read from.
                    ASSERT_EQ(p, tris[k / 3][k % 3]) << "cell " << c << "," << r;
                    ASSERT_NEAR(terrain->HeightAt(p.x, p.z), p.y, 1e-5f);
                }
            }
        }
        // A count of 0 would be a hole in the ground and 2 a cell drawn twice.
        for (int n : covered) ASSERT_EQ(n, 1);
    }
}

TEST(Landscape, RidgesRiseBeyondTheOpenGroundThePathStaysDryAndPoolsDip) {
    const LandscapeStyle style = SmallMarsh();
    const auto t = BuildTerrain(style);
    float openMax = -1e9f, rim = 0, driestPath = 1e9f, lowest = 1e9f;
    for (float z = -28; z <= 28; z += 0.5f)
        for (float x = -28; x <= 28; x += 0.5f) {
            const float h = t->HeightAt(x, z);
            // Only ground within 18 - 8 = 10 m counts as open here, which leaves out the last
            // stretch before the ridges.
            if (LandscapeStyle::OpenDistance(x, z) < style.openRadius - 8) openMax = std::max(openMax, h);
            if (std::fabs(x) > 27 || std::fabs(z) > 27) rim += h;
            if (LandscapeStyle::OpenDistance(x, z) < style.openRadius && style.PathDistance(x, z) < 0.5f)
                driestPath = std::min(driestPath, h);
            lowest = std::min(lowest, h);
        }
    EXPECT_LT(lowest, style.waterLevel - 0.2f) << "some pools";
    EXPECT_GT(driestPath, style.waterLevel + 0.1f) << "the path is a causeway";
    EXPECT_GT(rim / 904, openMax + 3) << "the rim stands well over the open ground";  // 904 rim samples
}

TEST(Landscape, WaterCoversThePoolsAndLeavesDryGroundOutCarryingItsDepth) {
    const LandscapeStyle style = SmallMarsh();
    const auto terrain = BuildTerrain(style);
    const MeshPtr water = BuildWaterMesh(*terrain, style, {1, 1, 1, 1});
    // Is (x, z) under one of the sheet's triangles?
    auto covered = [&](float x, float z) {
        for (std::size_t t = 0; t < water->indices.size(); t += 3) {
            Vec3 p[3];
            for (int k = 0; k < 3; ++k) p[k] = water->vertices[water->indices[t + k]].position;
            // The test uses the triangle's bounding rectangle in x and z, so a point just beyond a
            // slanted edge counts as covered too.
            const float lo = std::min({p[0].x, p[1].x, p[2].x}), hi = std::max({p[0].x, p[1].x, p[2].x});
            const float lz = std::min({p[0].z, p[1].z, p[2].z}), hz = std::max({p[0].z, p[1].z, p[2].z});
            if (x >= lo && x <= hi && z >= lz && z <= hz) return true;
        }
        return false;
    };
    int pools = 0, dry = 0, dryCovered = 0;
    for (float x = -25; x <= 25; x += 1.3f)
        for (float z = -25; z <= 25; z += 1.3f) {
            const float depth = style.waterLevel - terrain->HeightAt(x, z);
            // Samples between 0.1 m under water and 0.3 m above it are counted as neither pool nor
            // dry, since the sheet may end on either side of them.
            if (depth > 0.1f) {
                ++pools;
                EXPECT_TRUE(covered(x, z)) << x << ", " << z << " is " << depth << " m under water";
            } else if (depth < -0.3f) {
                ++dry;
                dryCovered += covered(x, z);
            }
        }
    EXPECT_GT(pools, 20);
    EXPECT_LT(dryCovered, dry / 3) << "most dry ground has no water drawn over it";
    for (const MeshVertex& v : water->vertices) {
        EXPECT_FLOAT_EQ(v.position.y, style.waterLevel);
        // The depth that draws the shore line where it reaches 0.
        EXPECT_NEAR(v.uv.x, style.waterLevel - terrain->HeightAt(v.position.x, v.position.z), 1e-4f);
    }
    for (std::size_t t = 0; t < water->indices.size(); t += 3) {
        const Vec3 a = water->vertices[water->indices[t]].position,
                   b = water->vertices[water->indices[t + 1]].position,
                   c = water->vertices[water->indices[t + 2]].position;
        // With corners a, b, c in this order the cross product points up: edges (0,0,1) and
        // (1,0,0) give (0,1,0). Requiring more than 0 also rules out triangles without area.
        ASSERT_GT(Cross(b - a, c - a).y, 0) << "faces up";
    }
}

TEST(Props, EveryKindStandsOnItsOriginAndItsFarVersionIsCheaper) {
    const PropPalette palette;
    for (int k = 0; k < kPropKinds; ++k) {
        const auto kind = static_cast<PropKind>(k);
        SCOPED_TRACE(PropName(kind));
        for (bool snowy : {false, true}) {
            // Near and far versions share the palette, snow setting and seed 3, so the last
            // argument, which selects the far one, is all that differs between them.
            const MeshPtr near = BuildProp(kind, palette, snowy, 3, false);
            ASSERT_FALSE(near->indices.empty());
            EXPECT_LE(near->boundsMin.y, 0.05f) << "no gap under it";
            EXPECT_GE(near->boundsMin.y, -0.4f) << "sunk a little at most";
            EXPECT_GT(near->boundsMax.y, 0.2f);
            // Flat shading: each face's normal is its own, facing the way the triangle winds.
            for (std::size_t i = 0; i < near->indices.size(); i += 3) {
                const MeshVertex& a = near->vertices[near->indices[i]];
                const Vec3 n = Cross(near->vertices[near->indices[i + 1]].position - a.position,
                                     near->vertices[near->indices[i + 2]].position - a.position);
                // A positive dot product means that normal and winding agree; a triangle without
                // area gives 0 and fails as well.
                ASSERT_GT(Dot(n, a.normal), 0);
            }
            const MeshPtr far = BuildProp(kind, palette, snowy, 3, true);
            // Equal counts pass, so a prop that is simple already needs no separate far shape.
            EXPECT_LE(far->indices.size(), near->indices.size());
        }
    }
}

// A scatter over the small marsh: a 12 m play area, a clearing, one rule of each kind.
ScatterInput Input(const Terrain& t, const LandscapeStyle& style, std::uint64_t seed) {
    ScatterInput in;
    // Only addresses are stored, so the terrain and style have to outlive the returned input.
    in.terrain = &t;
    in.style = &style;
    in.playHalf = 12;
    // One clearing round x = 3, z = 2 with a radius of 4 m; the scatter test repeats these
    // numbers, so change both together.
    in.clearings = {{{3, 2}, 4}};
    for (int k = 0; k < kPropKinds; ++k) {
        ScatterRule r{static_cast<PropKind>(k), 2.5f, 0.8f, 0, 0, 2, 0};
        r.nearWater = r.kind == PropKind::Reeds;
        in.rules.push_back(r);
    }
    in.seed = seed;
    return in;
}

TEST(Scatter, KeepsClearingsPathAndWaterAsToldTheSameForTheSameSeed) {
    const LandscapeStyle style = SmallMarsh();
    const auto t = BuildTerrain(style);
    const auto placed = Scatter(Input(*t, style, 9));
    // Guards the checks below against passing on an empty result, and makes the first element safe
    // to read at the end.
    ASSERT_GT(placed.size(), 50u);
    int reeds = 0;
    for (const Placement& p : placed) {
        SCOPED_TRACE(PropName(p.kind));
        const float ground = t->HeightAt(p.position.x, p.position.z);
        ASSERT_LE(p.position.y, ground + 1e-5f) << "never floating";
        // Sunk no deeper than the ground falls across its footprint (the slope limit is the centre's).
        const float footprint = std::max(BlockingRadius(p.kind), 0.25f) * p.scale;
        ASSERT_GT(p.position.y, ground - footprint) << "nor buried";
        const float r = BlockingRadius(p.kind) * p.scale;
        // A radius of 0 marks a prop that blocks nothing, so it may stand in clearings and on the
        // path. For the others the radius is added to the limit, which keeps the whole footprint
        // out and not just the centre.
        if (r > 0) {
            EXPECT_GT(std::hypot(p.position.x - 3, p.position.z - 2), 4 + r) << "blocks the clearing";
            if (InsidePlayArea(p.position.x, p.position.z, 14)) {
                EXPECT_GT(style.PathDistance(p.position.x, p.position.z), style.pathWidth / 2 + r);
            }
        }
        const float above = ground - style.waterLevel;
        if (p.kind == PropKind::Reeds) {
            ++reeds;
            EXPECT_LT(std::fabs(above), 0.31f) << "reeds grow at the water's edge";
        } else {
            EXPECT_GT(above, 0.09f) << "dry land";
        }
    }
    // Without any reeds, the check at the water's edge would never have run.
    EXPECT_GT(reeds, 0);
    const auto again = Scatter(Input(*t, style, 9));
    ASSERT_EQ(again.size(), placed.size());
    for (std::size_t i = 0; i < placed.size(); ++i) EXPECT_EQ(again[i].position, placed[i].position);
    const auto other = Scatter(Input(*t, style, 10));
    // The first positions are compared only if the sizes match, so other[0] exists whenever it is
    // read.
    EXPECT_TRUE(other.size() != placed.size() || other[0].position != placed[0].position);
}

}  // namespace
}  // namespace fw::content
