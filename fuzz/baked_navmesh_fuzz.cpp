// Any file in the baked-mesh folder: the reader must refuse it, or hand over a tile that the mesh then
// loads or refuses and, loaded, answers queries on without reading or writing out of bounds. The first
// byte picks how the rest is taken: 0, a whole file as it lies beside the game (a forger's header and
// all); otherwise a tile, wrapped in a sound header and checksum as a forger would write it, so that the
// tile's own check is what stands in the way.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/navigation/BakedNavMesh.h"
#include "engine/navigation/NavMesh.h"

namespace {

// The file each input is written to, in a folder of the run's own that goes when the run ends.
struct Scratch {
    Scratch() {
        char name[] = "/tmp/fw-navmesh-fuzz-XXXXXX";
        if (!mkdtemp(name)) std::abort();
        dir = name;
        path = dir + "/tile.navmesh";
    }
    ~Scratch() {
        unlink(path.c_str());
        rmdir(dir.c_str());
    }
    std::string dir, path;
};

void UseTile(const std::vector<unsigned char>& tile) {
    std::string error;
    const auto mesh = fw::NavMesh::FromTile(tile, {}, &error);
    if (!mesh) return;
    // Points over a level's usual ground and beside it, as the wolf and the animals ask.
    for (int i = 0; i < 9; ++i) {
        const fw::Vec3 p{-30.0f + 30.0f * static_cast<float>(i % 3), 0.5f,
                         -30.0f + 30.0f * static_cast<float>(i / 3)};
        fw::NavHit hit;
        mesh->SamplePosition(p, 5, &hit);
        fw::Vec3 on;
        mesh->Project(p, &on);
        mesh->FindClosestEdge(p, 5, &hit);
        fw::NavPath path;
        mesh->CalculatePath(p, {-p.x, p.y, p.z}, &path);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static const Scratch scratch;
    const std::string& path = scratch.path;
    fw::NavMeshKey key{};
    if (data[0] == 0) {
        // The reader refuses only another key than the one asked for, so ask for the file's own.
        if (size > 1 + 8 + sizeof key) std::memcpy(&key, data + 1 + 8, sizeof key);
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) std::abort();
        std::fwrite(data + 1, 1, size - 1, f);
        std::fclose(f);
    } else if (!fw::WriteBakedTile(path, key, data + 1, size - 1, nullptr)) {
        std::abort();
    }
    const std::vector<unsigned char> tile = fw::ReadBakedTile(path, key);
    if (data[0] != 0 && size > 1 && tile.size() != size - 1) std::abort();  // a sound file reads back whole
    if (!tile.empty()) UseTile(tile);
    return 0;
}
