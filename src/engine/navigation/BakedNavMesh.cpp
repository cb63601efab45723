/*
 * Stores one navigation tile per file as a raw Header followed by the tile bytes. The writer fills
 * a temporary file and renames it to the target; the reader returns the tile only when magic, key,
 * size, checksum and end of file all agree.
 */
#include "engine/navigation/BakedNavMesh.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace fw {
namespace {

constexpr char kMagic[8] = {'F', 'W', 'N', 'A', 'V', 'M', 0, 1};  // the last byte is the version
constexpr std::uint64_t kMaxTile = 64ull << 20;                   // bytes; a level's tile is far smaller

// Written and read as raw memory, so field order, padding and byte order are part of the format; a
// change here calls for a new version byte in kMagic.
struct Header {
    char magic[8];
    NavMeshKey key;
    std::uint64_t size;
    std::uint64_t checksum;
};

std::uint64_t Checksum(const unsigned char* data, std::size_t size) {
    std::uint64_t h = 0x84222325cbf29ce4ull;
    MixWords(h, data, size);
    return h;
}

}  // namespace

std::string BakedFileName(const NavMeshKey& key) {
    char name[64];
    // Both halves are padded to 16 digits, so a name has 16 + 1 + 16 + 8 = 41 characters and fits
    // the buffer.
    std::snprintf(name, sizeof name, "%016" PRIx64 "-%016" PRIx64 ".navmesh", key.hash, key.check);
    return name;
}

std::vector<unsigned char> ReadBakedTile(const std::string& path, const NavMeshKey& key) {
    std::ifstream in(path, std::ios::binary);
    Header h{};
    if (!in || !in.read(reinterpret_cast<char*>(&h), sizeof h)) return {};
    // The size is bounded before it is used to allocate, so a damaged header cannot ask for a huge
    // buffer.
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.key != key || h.size == 0 || h.size > kMaxTile)
        return {};
    std::vector<unsigned char> tile(static_cast<std::size_t>(h.size));
    if (!in.read(reinterpret_cast<char*>(tile.data()), static_cast<std::streamsize>(tile.size()))) return {};
    if (in.peek() != std::char_traits<char>::eof()) return {};  // more than was baked
    if (Checksum(tile.data(), tile.size()) != h.checksum) return {};
    return tile;
}

bool WriteBakedTile(const std::string& path, const NavMeshKey& key, const unsigned char* tile,
                    std::size_t size, std::string* error) {
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.key = key;
    h.size = size;
    h.checksum = Checksum(tile, size);
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(tile), static_cast<std::streamsize>(size));
        // Closed before the check, so that a failed flush is seen before the rename.
        out.close();
        if (!out) {
            if (error) *error = "cannot write " + temporary + ": " + std::strerror(errno);
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        if (error) *error = "cannot rename " + temporary + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace fw
