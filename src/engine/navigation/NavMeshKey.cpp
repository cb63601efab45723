/*
 * Reduces a mesh's input and settings to a NavMeshKey. HashBytes and MixWords share the word loop
 * in HashWords and differ only in how they mix, and KeyOf feeds the settings to both. Changing a
 * constant or the order of calls changes the keys, so baked files stored under the old ones no
 * longer match.
 */
#include "engine/navigation/NavMeshKey.h"

#include <cstring>

namespace fw {
namespace {

// Whole words at a time, each mixed by `mix`; the tail carries its length.
template <typename Mix>
void HashWords(std::uint64_t& h, const void* data, std::size_t n, Mix mix) {
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        mix(h, w);
    }
    // At most 7 bytes remain, and their count is mixed in too: 12 bytes give one full word and a
    // tail of 4, and two zero bytes hash differently from three.
    std::uint64_t tail = 0;
    if (n > i) std::memcpy(&tail, p + i, n - i);
    mix(h, tail ^ (static_cast<std::uint64_t>(n - i) << 56));
}

}  // namespace

void HashBytes(std::uint64_t& h, const void* data, std::size_t n) {
    HashWords(h, data, n, [](std::uint64_t& acc, std::uint64_t w) {
        acc = (acc ^ w) * 1099511628211ull;
        acc ^= acc >> 32;
    });
}

void MixWords(std::uint64_t& h, const void* data, std::size_t n) {
    HashWords(h, data, n, [](std::uint64_t& acc, std::uint64_t w) {
        w *= 0xbf58476d1ce4e5b9ull;
        w ^= w >> 31;
        acc = (acc ^ w) * 0x94d049bb133111ebull;
        acc ^= acc >> 29;
    });
}

// A vector<bool> has no data() to hash, so each flag becomes a byte.
std::vector<unsigned char> Bytes(const std::vector<bool>& flags) { return {flags.begin(), flags.end()}; }

NavMeshKey KeyOf(const NavMeshInput& input, const NavMeshSettings& s) {
    NavMeshKey key{input.Hash(), 0x9e3779b97f4a7c15ull, input.vertices.size(), input.triangles.size()};
    MixWords(key.check, input.vertices.data(), input.vertices.size() * sizeof(Vec3));
    MixWords(key.check, input.triangles.data(), input.triangles.size() * sizeof(int));
    const std::vector<unsigned char> walkable = Bytes(input.walkable);
    MixWords(key.check, walkable.data(), walkable.size());
    const auto settings = [&](auto hashInto, std::uint64_t& h) {
        // Each call reads a run of adjacent fields from the one named, so a field added to or
        // moved within NavMeshSettings needs these counts changed.
        hashInto(h, &s.cellSize, sizeof(float) * 6);
        hashInto(h, &s.regionMinSize, sizeof(int) * 2);
        hashInto(h, &s.edgeMaxLength, sizeof(float) * 4);
    };
    settings(HashBytes, key.hash);
    settings(MixWords, key.check);
    return key;
}

}  // namespace fw
