/*
 * Checks terrain sampling against planes worked out from the grid's own cell triangles, so height
 * and normal must both match that surface. Grid samples, points far outside and NaN are then read
 * back as stored heights. The later tests hold weather particles to a box centred on the camera
 * and follow which terrain component answers a ground query as objects are switched off.
 */
#include "engine/world/Terrain.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/WeatherEmitter.h"
#include "engine/world/TerrainSurface.h"
#include "support/EngineTest.h"

namespace fw {
namespace {

// A small uneven grid: heights from a formula with no symmetry, so a wrong split or axis shows.
Terrain Bumpy() {
    Terrain t(5, 4, 2, {-4, -3});
    for (int r = 0; r < t.rows(); ++r)
        for (int c = 0; c < t.columns(); ++c)
            t.height(c, r) = 0.3f * static_cast<float>(c * c) - 0.7f * static_cast<float>(r) +
                             0.1f * static_cast<float>(c * r);
    return t;
}

// Height of the plane through a triangle at (x, z).
float PlaneHeight(const std::array<Vec3, 3>& tri, float x, float z) {
    // Every point p of the plane has Dot(n, p - tri[0]) = 0, solved here for y. The division needs
    // a nonzero n.y, so the triangle must not be vertical.
    const Vec3 n = Cross(tri[1] - tri[0], tri[2] - tri[0]);
    return tri[0].y - (n.x * (x - tri[0].x) + n.z * (z - tri[0].z)) / n.y;
}

// Each side value tells on which side of an edge the point lies. Three of one sign mean inside,
// whichever way the triangle is wound, and the 1e-5 slack admits points on an edge.
bool InTriangle(const std::array<Vec3, 3>& t, float x, float z) {
    auto side = [&](Vec3 a, Vec3 b) { return (b.x - a.x) * (z - a.z) - (b.z - a.z) * (x - a.x); };
    const float s0 = side(t[0], t[1]), s1 = side(t[1], t[2]), s2 = side(t[2], t[0]);
    return (s0 <= 1e-5f && s1 <= 1e-5f && s2 <= 1e-5f) || (s0 >= -1e-5f && s1 >= -1e-5f && s2 >= -1e-5f);
}

TEST(Terrain, HeightAndNormalAreThoseOfTheCellTriangleUnderThePoint) {
    const Terrain t = Bumpy();
    for (int r = 0; r + 1 < t.rows(); ++r)
        for (int c = 0; c + 1 < t.columns(); ++c)
            for (const auto& tri : t.CellTriangles(c, r)) {
                const Vec3 n = Cross(tri[1] - tri[0], tri[2] - tri[0]);
                ASSERT_GT(n.y, 0) << "wound to face up";
                // Points inside each triangle: its centre and near each corner.
                const Vec3 mid = (tri[0] + tri[1] + tri[2]) * (1.0f / 3);
                for (const Vec3& corner : tri) {
                    // Nine tenths of the way to a corner is still strictly inside, away from edges
                    // where a neighbouring triangle's normal would be just as right.
                    for (const Vec3 p : {mid, Lerp(mid, corner, 0.9f)}) {
                        ASSERT_TRUE(InTriangle(tri, p.x, p.z));
                        EXPECT_NEAR(t.HeightAt(p.x, p.z), PlaneHeight(tri, p.x, p.z), 1e-4f) << c << "," << r;
                        const Vec3 got = t.NormalAt(p.x, p.z), want = n.Normalized();
                        EXPECT_NEAR(Dot(got, want), 1, 1e-5f) << c << "," << r;
                    }
                }
            }
}

TEST(Terrain, SamplesAreExactAndOutsideTheGridTheEdgeHolds) {
    const Terrain t = Bumpy();
    // Column 3 at spacing 2 from -4 is x = 2, and row 2 from -3 is z = 1.
    EXPECT_FLOAT_EQ(t.HeightAt(-4 + 2 * 3, -3 + 2 * 2), t.height(3, 2));
    EXPECT_EQ(t.extentMax().x, 4);
    EXPECT_EQ(t.extentMax().y, 3);
    EXPECT_FALSE(t.Contains(4.1f, 0));
    // Each axis is held on its own: x = 100 goes to column 4 and z = -100 to row 0.
    EXPECT_FLOAT_EQ(t.HeightAt(100, -100), t.height(4, 0));
    EXPECT_FLOAT_EQ(t.HeightAt(-100, 100), t.height(0, 3));
    EXPECT_FLOAT_EQ(t.HeightAt(NAN, NAN), t.height(0, 0));
}

TEST(Weather, ParticlesFallAtTheirSpeedInsideTheBoxRoundTheCamera) {
    WeatherEmitter w;
    w.area = {20, 10, 20};
    w.fallSpeed = 4;
    w.wind = {};
    const Vec3 camera{100, 5, -40};
    int fell = 0;
    for (int i = 0; i < 200; ++i) {
        // In 0.1 s at speed 4 a particle drops 0.4, which is 4% of the 10-high box, so about 8 of
        // 200 wrap if they are spread evenly; the bound of 180 leaves room.
        const Vec3 a = w.ParticleAt(i, 3.0f, camera), b = w.ParticleAt(i, 3.1f, camera);
        for (const Vec3& p : {a, b}) {
            ASSERT_LE(std::fabs(p.x - camera.x), 10.001f);
            ASSERT_LE(std::fabs(p.y - camera.y), 5.001f);
            ASSERT_LE(std::fabs(p.z - camera.z), 10.001f);
        }
        EXPECT_EQ(a.x, b.x);
        if (std::fabs(a.y - b.y - 0.4f) < 1e-3f) ++fell;  // the rest wrapped to the top
        EXPECT_EQ(w.ParticleAt(i, 3.0f, camera), a) << "the same place every time it is asked";
    }
    EXPECT_GT(fell, 180);
    EXPECT_NE(w.ParticleAt(1, 0, camera).x, w.ParticleAt(2, 0, camera).x) << "spread out";
}

class TerrainSurfaceTest : public testing::EngineTest {};

TEST_F(TerrainSurfaceTest, TheLatestEnabledSurfaceAnswersAndNoneGivesTheFallback) {
    EXPECT_EQ(TerrainSurface::GroundHeight(0, 0, 7), 7);
    auto flat = std::make_shared<Terrain>(2, 2, 10, Vec2{-5, -5});
    auto raised = std::make_shared<Terrain>(2, 2, 10, Vec2{-5, -5});
    // The two expressions walk the four samples of the 2 by 2 grid.
    for (int i = 0; i < 4; ++i) raised->height(i % 2, i / 2) = 2;
    Object& a = eng().CreateObject("a");
    a.AddComponent<TerrainSurface>().terrain = flat;
    Object& b = eng().CreateObject("b");
    b.AddComponent<TerrainSurface>().terrain = raised;
    Frames(1);
    EXPECT_EQ(TerrainSurface::GroundHeight(0, 0, 7), 2);
    b.SetActive(false);
    EXPECT_EQ(TerrainSurface::GroundHeight(0, 0, 7), 0) << "back to the one still enabled";
    a.SetActive(false);
    EXPECT_EQ(TerrainSurface::GroundHeight(0, 0, 7), 7);
}

}  // namespace
}  // namespace fw
