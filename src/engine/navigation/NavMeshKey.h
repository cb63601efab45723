// What identifies a navigation mesh: two independent hashes of its input and settings, and the input's
// sizes. The mesh cache and baked mesh files keep this rather than the input itself.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/navigation/NavMesh.h"

namespace fw {

struct NavMeshKey {
    std::uint64_t hash = 0, check = 0;
    std::uint64_t vertices = 0, indices = 0;
    auto operator<=>(const NavMeshKey&) const = default;
};

NavMeshKey KeyOf(const NavMeshInput& input, const NavMeshSettings& settings);

// FNV-style hash of `n` bytes into `h`, a word at a time.
void HashBytes(std::uint64_t& h, const void* data, std::size_t n);
// A second hash, unlike the first: with the sizes, two inputs that differ are not taken for one by both.
void MixWords(std::uint64_t& h, const void* data, std::size_t n);
std::vector<unsigned char> Bytes(const std::vector<bool>& flags);

}  // namespace fw
