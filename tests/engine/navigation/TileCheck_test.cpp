// Baked tiles are read from beside the game: whatever sits there must neither freeze nor crash it.
#include "engine/navigation/TileCheck.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/navigation/BakedNavMesh.h"
#include "engine/navigation/NavMesh.h"

namespace fw {
namespace {

// Counts and indices at their offsets in a Detour tile's header (dtMeshHeader) and first polygon.
constexpr std::size_t kPolyCount = 24, kVertCount = 28, kMaxLinkCount = 32, kDetailMeshCount = 36,
                      kBvNodeCount = 48;
constexpr std::size_t kHeaderSize = 100;         // sizeof(dtMeshHeader), rounded to 4
constexpr std::size_t kFirstPoly = kHeaderSize;  // after the vertices: set in the case

std::vector<unsigned char> GoodTile() {
    NavMeshInput in;
    in.AddGround({-10, 0, -10}, {10, 0, 10});
    in.AddBox({2, 1, 2}, {1, 2, 1});
    return NavMesh::Build(in)->Tile();
}

void SetInt(std::vector<unsigned char>& t, std::size_t at, int v) { std::memcpy(t.data() + at, &v, 4); }
int GetInt(const std::vector<unsigned char>& t, std::size_t at) {
    int v;
    std::memcpy(&v, t.data() + at, 4);
    return v;
}

TEST(TileCheckTest, AForgedTileIsRefusedBeforeDetourReadsIt) {
    const std::vector<unsigned char> good = GoodTile();
    ASSERT_FALSE(good.empty());
    std::string why;
    ASSERT_TRUE(CheckTile(good.data(), good.size(), &why)) << why;
    const std::size_t polys = kFirstPoly + 12 * static_cast<std::size_t>(GetInt(good, kVertCount));
    const struct {
        const char* what;
        std::function<void(std::vector<unsigned char>&)> forge;
    } cases[] = {
        {"more polygons than the tile holds",
         [](auto& t) { SetInt(t, kPolyCount, GetInt(t, kPolyCount) + 40); }},
        {"no links", [](auto& t) { SetInt(t, kMaxLinkCount, 0); }},
        {"a negative count", [](auto& t) { SetInt(t, kBvNodeCount, -1); }},
        {"fewer detail meshes than polygons",
         [](auto& t) {
             // The sizes must still add up, so the bytes given up go to the links.
             SetInt(t, kDetailMeshCount, GetInt(t, kDetailMeshCount) - 1);
             SetInt(t, kMaxLinkCount, GetInt(t, kMaxLinkCount) + 1);
         }},
        {"a corner past the vertices", [&](auto& t) { t[polys + 4] = 0xff, t[polys + 5] = 0x7f; }},
        {"a neighbour past the polygons", [&](auto& t) { t[polys + 16] = 0xf0, t[polys + 17] = 0x7f; }},
        {"a detail mesh without triangles",
         [](auto& t) {
             const std::size_t details = kFirstPoly + 12 * static_cast<std::size_t>(GetInt(t, kVertCount)) +
                                         32 * static_cast<std::size_t>(GetInt(t, kPolyCount)) +
                                         12 * static_cast<std::size_t>(GetInt(t, kMaxLinkCount));
             t[details + 9] = 0;  // dtPolyDetail::triCount of the first polygon
         }},
        {"cut short", [](auto& t) { t.resize(t.size() - 4); }},
        {"no tile at all", [](auto& t) { t.assign(t.size(), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned char> forged = good;
        c.forge(forged);
        EXPECT_FALSE(CheckTile(forged.data(), forged.size(), &why));
        EXPECT_EQ(NavMesh::FromTile(forged, {}, &why), nullptr);
    }
}

TEST(TileCheckTest, AFifoOrDirectoryInPlaceOfABakedFileIsPassedByAtOnce) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("fangwood-baked-fifo-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const NavMeshKey key{};
    alarm(20);  // a blocked open would otherwise wait for a writer for ever
    ASSERT_EQ(mkfifo((dir / "fifo.navmesh").c_str(), 0644), 0);
    EXPECT_TRUE(ReadBakedTile((dir / "fifo.navmesh").string(), key).empty());
    fs::create_directories(dir / "dir.navmesh");
    EXPECT_TRUE(ReadBakedTile((dir / "dir.navmesh").string(), key).empty());
    alarm(0);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace fw
