#include "engine/navigation/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace fw {
namespace {

// A 20 x 20 field with a 4 x 8 rock across its middle, and a small island off to the east.
NavMeshInput Field() {
    NavMeshInput in;
    in.AddGround({-10, 0, -10}, {10, 0, 10});
    in.AddBox({0, 1, 0}, {4, 2, 8});
    in.AddGround({20, 0, -3}, {26, 0, 3});
    return in;
}

class NavMeshTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { mesh = NavMesh::Cached(Field()); }
    static inline std::shared_ptr<NavMesh> mesh;
};

bool InsideRock(Vec3 p, float margin) { return std::fabs(p.x) < 2 + margin && std::fabs(p.z) < 4 + margin; }

TEST_F(NavMeshTest, PathGoesAroundTheRock) {
    ASSERT_TRUE(mesh);
    NavPath path;
    ASSERT_EQ(mesh->CalculatePath({-6, 0, 0}, {6, 0, 1}, &path), NavPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().x, -6, 0.3f);
    EXPECT_NEAR(path.corners.back().x, 6, 0.3f);
    EXPECT_GT(path.Length(), 12 + 2) << "a straight line would cross the rock";
    for (std::size_t i = 0; i + 1 < path.corners.size(); ++i)
        for (float t = 0; t <= 1; t += 0.05f)
            EXPECT_FALSE(InsideRock(Lerp(path.corners[i], path.corners[i + 1], t), 0.3f)) << "leg " << i;
}

TEST_F(NavMeshTest, UnreachableTargetGivesAPartialPathAndOffMeshAnInvalidOne) {
    NavPath path;
    EXPECT_EQ(mesh->CalculatePath({-6, 0, 0}, {23, 0, 0}, &path), NavPathStatus::Partial);
    ASSERT_FALSE(path.corners.empty());
    EXPECT_LT(path.corners.back().x, 10) << "ends on the field, as near the island as it gets";
    EXPECT_EQ(mesh->CalculatePath({-6, 0, 0}, {60, 0, 60}, &path), NavPathStatus::Invalid);
    EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavMeshTest, NearestPointRespectsTheDistance) {
    struct Case {
        Vec3 point;
        float maxDistance;
        bool found;
    } cases[] = {
        {{5, 0.1f, 5}, 0.5f, true},                           // on the ground
        {{5, 3, 5}, 2, false},                                // above the ground, out of reach
        {{5, 3, 5}, 3.5f, true},    {{0, 0, 0}, 1, false},    // inside the rock
        {{0, 0, 0}, 4, true},       {{40, 0, 40}, 5, false},  // far off
    };
    for (const auto& c : cases) {
        NavHit hit;
        bool found = mesh->SamplePosition(c.point, c.maxDistance, &hit);
        EXPECT_EQ(found, c.found) << c.point.x << "," << c.point.y << "," << c.point.z << " within "
                                  << c.maxDistance;
        if (found) {
            EXPECT_LE(hit.distance, c.maxDistance);
            EXPECT_NEAR(hit.position.y, 0, 0.3f);
            EXPECT_FALSE(InsideRock(hit.position, 0.3f));
        }
    }
}

TEST_F(NavMeshTest, ClosestEdgeIsTheRockSideOrTheFieldBorder) {
    NavHit hit;
    ASSERT_TRUE(mesh->FindClosestEdge({-4, 0, 0}, 2, &hit));
    EXPECT_NEAR(hit.position.x, -2.5f, 0.4f) << "the rock, kept an agent's radius off";
    EXPECT_NEAR(hit.distance, 1.5f, 0.4f);
    ASSERT_TRUE(mesh->FindClosestEdge({-9, 0, 8}, 2, &hit));
    EXPECT_GT(std::max(std::fabs(hit.position.x), std::fabs(hit.position.z)), 8.5f) << "the field border";
    EXPECT_FALSE(mesh->FindClosestEdge({60, 0, 60}, 2, &hit));
}

}  // namespace

// Detour's own wide search, which Project and the path ends must match to the last bit.
struct NavMeshProbe {
    static bool Wide(const NavMesh& mesh, Vec3 point, Vec3* onMesh, unsigned int* ref) {
        const Vec3 extents = mesh.AgentExtents();
        *ref = 0;
        dtStatus st = mesh.query_->findNearestPoly(&point.x, &extents.x, mesh.filter_.get(), ref, &onMesh->x);
        return dtStatusSucceed(st) && *ref != 0;
    }
    // What Project and the path ends use.
    static bool Ours(const NavMesh& mesh, Vec3 point, Vec3* onMesh, unsigned int* ref) {
        *ref = 0;
        return mesh.Nearest(point, mesh.AgentExtents(), ref, onMesh);
    }
    // Every polygon's corners and edge midpoints: where two polygons meet, both lie under the point.
    static std::vector<Vec3> Seams(const NavMesh& mesh) {
        std::vector<Vec3> out;
        const dtNavMesh& nav = *mesh.mesh_;
        for (int t = 0; t < nav.getMaxTiles(); ++t) {
            const dtMeshTile* tile = nav.getTile(t);
            if (!tile || !tile->header) continue;
            for (int i = 0; i < tile->header->polyCount; ++i) {
                const dtPoly& poly = tile->polys[i];
                for (int v = 0; v < poly.vertCount; ++v) {
                    const float* a = &tile->verts[poly.verts[v] * 3];
                    const float* b = &tile->verts[poly.verts[(v + 1) % poly.vertCount] * 3];
                    out.push_back({a[0], a[1], a[2]});
                    out.push_back({(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2});
                }
            }
        }
        return out;
    }
};

namespace {

// Looking under the point first must not change a single answer, polygon or point: over the field,
// beside its edges, around the rock, on the seams between polygons, and where a deck spans the ground
// so that two floors lie under one point.
TEST_F(NavMeshTest, ProjectGivesWhatTheWideSearchGives) {
    NavMeshInput decked = Field();
    decked.AddTriangle({-9, 2.4f, 1}, {-9, 2.4f, 9}, {-1, 2.4f, 9}, true);
    decked.AddTriangle({-9, 2.4f, 1}, {-1, 2.4f, 9}, {-1, 2.4f, 1}, true);
    for (const auto& m : {mesh, NavMesh::Build(decked)}) {
        ASSERT_TRUE(m);
        int over = 0, beside = 0;
        const auto same = [&](Vec3 p) {
            Vec3 ours, wide;
            unsigned int ourRef = 0, wideRef = 0;
            const bool found = NavMeshProbe::Ours(*m, p, &ours, &ourRef);
            if (found != NavMeshProbe::Wide(*m, p, &wide, &wideRef)) return false;
            if (found) ++(ours.x == p.x && ours.z == p.z ? over : beside);
            return ourRef == wideRef && (!found || ours == wide);  // the same polygon, to the bit
        };
        for (float x = -11.9f; x < 27; x += 0.37f)
            for (float z = -11.9f; z < 12; z += 0.41f)
                for (float y : {-0.6f, 0.0f, 0.7f, 1.6f, 2.2f, 2.9f, 3.4f, 4.5f})
                    ASSERT_TRUE(same({x, y, z})) << x << "," << y << "," << z;
        EXPECT_GT(over, 1000);
        EXPECT_GT(beside, 100) << "points off the mesh take the wide search";
        for (const Vec3& seam : NavMeshProbe::Seams(*m))
            for (float lift : {0.0f, 0.3f})
                ASSERT_TRUE(same({seam.x, seam.y + lift, seam.z})) << seam.x << "," << seam.z;
    }
}

TEST(NavMeshBuildTest, CachedReusesTheMeshOfTheSameGeometryAndBadInputIsRefused) {
    NavMeshInput a = Field();
    EXPECT_EQ(NavMesh::Cached(a).get(), NavMesh::Cached(Field()).get());
    NavMeshInput b = Field();
    b.AddBox({6, 1, 6}, {1, 2, 1});
    EXPECT_NE(NavMesh::Cached(a).get(), NavMesh::Cached(b).get());

    std::string error;
    NavMeshInput onlyRock;
    onlyRock.AddBox({0, 1, 0}, {4, 2, 4});
    EXPECT_FALSE(NavMesh::Build(onlyRock, {}, &error));
    EXPECT_NE(error.find("walkable"), std::string::npos) << error;
    NavMeshInput broken = Field();
    broken.triangles.back() = 999;
    EXPECT_FALSE(NavMesh::Build(broken, {}, &error));
    EXPECT_FALSE(NavMesh::Build(NavMeshInput{}, {}, &error));
}

// Meshes asked for ahead are built on worker threads; whoever asks first must get the one mesh, the
// same as a build on the spot, from an equal input made again (the cache lets go of the one it was
// given), and a failed one still says why.
TEST(NavMeshBuildTest, APrefetchedMeshIsTheOneCachedAndAFailedOneStillReportsItsError) {
    const auto variant = [](int i) {
        NavMeshInput in = Field();
        in.AddBox({-6.0f + 2.0f * static_cast<float>(i), 1, -6}, {1, 2, 1});  // each its own mesh
        return in;
    };
    std::vector<std::weak_ptr<const NavMeshInput>> given;
    for (int i = 0; i < 6; ++i) {
        auto in = std::make_shared<const NavMeshInput>(variant(i));
        given.push_back(in);
        NavMesh::Prefetch(std::move(in));
    }
    for (int i = 0; i < 6; ++i) {
        auto mesh = NavMesh::Cached(variant(i));
        ASSERT_TRUE(mesh);
        EXPECT_TRUE(given[static_cast<std::size_t>(i)].expired()) << "the input is not kept once built";
        EXPECT_EQ(mesh.get(), NavMesh::Cached(variant(i)).get()) << "one mesh";
        EXPECT_EQ(mesh->polygonCount(), NavMesh::Build(variant(i))->polygonCount());
    }
    auto rock = std::make_shared<NavMeshInput>();
    rock->AddBox({0, 1, 0}, {4, 2, 4});
    NavMesh::Prefetch(rock);
    std::string error;
    EXPECT_FALSE(NavMesh::Cached(*rock, {}, &error));
    EXPECT_NE(error.find("walkable"), std::string::npos) << error;
}

// Whoever asks for a prefetch with a callback is handed the very mesh the cache keeps: by the worker
// once built, or at once when the cache had it already.
TEST(NavMeshBuildTest, APrefetchHandsOverTheCachedMesh) {
    NavMeshInput in = Field();
    in.AddBox({5, 1, 5}, {1, 2, 1});
    std::mutex lock;
    std::condition_variable told;
    std::vector<std::shared_ptr<NavMesh>> got;
    auto keep = [&](const std::shared_ptr<NavMesh>& mesh) {
        std::lock_guard hold(lock);
        got.push_back(mesh);
        told.notify_all();
    };
    const auto wait = [&](std::size_t count) {
        std::unique_lock hold(lock);
        return told.wait_for(hold, std::chrono::seconds(30), [&] { return got.size() >= count; });
    };
    NavMesh::Prefetch(std::make_shared<const NavMeshInput>(in), {}, keep);
    ASSERT_TRUE(wait(1)) << "the worker's build is handed over";
    const auto cached = NavMesh::Cached(in);
    ASSERT_TRUE(cached);
    NavMesh::Prefetch(std::make_shared<const NavMeshInput>(in), {}, keep);
    ASSERT_TRUE(wait(2)) << "a cached one is handed over at once";
    EXPECT_EQ(got[0], cached);
    EXPECT_EQ(got[1], cached);
}

// A baked mesh is loaded rather than built, and answers as the built one does; a file that is damaged,
// cut short or baked for other geometry is refused, and the mesh is built as if it were not there.
TEST(NavMeshBuildTest, ABakedMeshIsLoadedAndABadFileIsBuiltAround) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "fangwood-baked-navmesh";
    fs::remove_all(dir);
    fs::create_directories(dir);
    struct Unset {
        ~Unset() { NavMesh::SetBakedDirectory(""); }
    } unset;
    const auto variant = [](float x) {
        NavMeshInput in = Field();
        in.AddBox({x, 1, 7}, {1, 2, 1});  // each its own key, never cached before
        return in;
    };
    const auto fileOf = [&](const NavMeshInput& in) {
        std::vector<fs::path> before;
        for (const auto& e : fs::directory_iterator(dir)) before.push_back(e.path());
        EXPECT_TRUE(NavMesh::Bake(in, {}, dir.string()));
        for (const auto& e : fs::directory_iterator(dir))
            if (std::find(before.begin(), before.end(), e.path()) == before.end()) return e.path();
        return fs::path();
    };
    const auto damage = [](const fs::path& file, auto how) {
        std::string bytes;
        {
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        how(bytes);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    };
    NavMesh::SetBakedDirectory(dir.string());

    const NavMeshInput good = variant(-8);
    ASSERT_FALSE(fileOf(good).empty());
    const auto loaded = NavMesh::Cached(good);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->baked());
    const auto built = NavMesh::Build(good);
    EXPECT_EQ(loaded->Tile(), built->Tile());
    NavPath a, b;
    ASSERT_EQ(loaded->CalculatePath({-6, 0, 0}, {6, 0, 1}, &a), NavPathStatus::Complete);
    ASSERT_EQ(built->CalculatePath({-6, 0, 0}, {6, 0, 1}, &b), NavPathStatus::Complete);
    EXPECT_EQ(a.corners, b.corners);

    const NavMeshInput other = variant(-6);
    const fs::path otherFile = fileOf(other);
    struct Case {
        const char* what;
        std::function<void(std::string&)> how;
    } cases[] = {
        {"a byte of the tile flipped", [](std::string& b) { b[b.size() / 2] ^= 0x20; }},
        {"cut short", [](std::string& b) { b.resize(b.size() - 9); }},
        {"a byte added", [](std::string& b) { b.push_back('x'); }},
        {"emptied", [](std::string& b) { b.clear(); }},
        {"header garbled", [](std::string& b) { b[3] = '?'; }},
    };
    float x = -4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const NavMeshInput in = variant(x += 1.5f);
        const fs::path file = fileOf(in);
        damage(file, c.how);
        const auto mesh = NavMesh::Cached(in);
        ASSERT_TRUE(mesh);
        EXPECT_FALSE(mesh->baked());
        EXPECT_EQ(mesh->Tile(), NavMesh::Build(in)->Tile());
    }
    // Another geometry's file under this one's name.
    const NavMeshInput renamed = variant(4);
    const fs::path renamedFile = fileOf(renamed);
    fs::copy_file(otherFile, renamedFile, fs::copy_options::overwrite_existing);
    const auto mesh = NavMesh::Cached(renamed);
    ASSERT_TRUE(mesh);
    EXPECT_FALSE(mesh->baked());
    EXPECT_EQ(mesh->Tile(), NavMesh::Build(renamed)->Tile());
    fs::remove_all(dir);
}

}  // namespace
}  // namespace fw
