/*
 * Saves a navigation tile behind a header and gives it back only if the header, the file length
 * and the checksum all agree with the key asked for. The header goes to disk as raw memory, so its
 * layout, the byte order and Checksum must be the same for writer and reader. A failed read ends
 * in an empty vector, while a failed write reports its reason and tries to remove its temporary
 * file.
 */
#include "engine/navigation/BakedNavMesh.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace fw {
namespace {

constexpr char kMagic[8] = {'F', 'W', 'N', 'A', 'V', 'M', 0, 1};  // the last byte is the version
constexpr std::uint64_t kMaxTile = 64ull << 20;                   // bytes; a level's tile is far smaller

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
    std::snprintf(name, sizeof name, "%016" PRIx64 "-%016" PRIx64 ".navmesh", key.hash, key.check);
    return name;
}

std::vector<unsigned char> ReadBakedTile(const std::string& path, const NavMeshKey& key) {
    // Only a regular file, opened without waiting: a FIFO or a device in its place would block the open
    // (and the main thread with it) for ever, and its size says nothing.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return {};
    std::vector<unsigned char> tile;
    struct stat st {};
    Header h{};
    // One read may return fewer bytes than asked, so this loops until n is used up; an interrupted
    // call is retried, and an early end of file counts as failure.
    const auto readAll = [fd](void* to, std::size_t n) {
        auto* at = static_cast<unsigned char*>(to);
        while (n > 0) {
            const ssize_t got = read(fd, at, n);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            at += got;
            n -= static_cast<std::size_t>(got);
        }
        return true;
    };
    // The order matters: the size limits are tested before anything is read, and h.size must equal
    // the bytes after the header, so the resize below cannot exceed kMaxTile whatever the header
    // claims.
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) > sizeof h &&
        static_cast<std::uint64_t>(st.st_size) <= sizeof h + kMaxTile && readAll(&h, sizeof h) &&
        std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 && h.key == key &&
        h.size == static_cast<std::uint64_t>(st.st_size) - sizeof h) {
        tile.resize(static_cast<std::size_t>(h.size));
        if (!readAll(tile.data(), tile.size()) || Checksum(tile.data(), tile.size()) != h.checksum)
            tile.clear();
    }
    close(fd);
    return tile;
}

bool WriteBakedTile(const std::string& path, const NavMeshKey& key, const unsigned char* tile,
                    std::size_t size, std::string* error) {
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.key = key;
    h.size = size;
    h.checksum = Checksum(tile, size);
    // Sits beside the target so that the rename stays in one directory and replaces an old file in
    // one step.
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(tile), static_cast<std::streamsize>(size));
        out.close();
        // Tested after close, since buffered bytes may fail only when they are flushed.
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
