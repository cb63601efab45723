// A Detour tile read from a file is untrusted input: Detour trusts every count, index and offset in it,
// so a forged tile (whose checksum a forger can compute) would have it read and write out of bounds.
// CheckTile holds the tile to the layout Detour's builder writes before Detour sees it.
#pragma once

#include <cstddef>
#include <string>

namespace fw {

// True when `data` is a whole, self-consistent single tile; otherwise false with `why` set.
bool CheckTile(const unsigned char* data, std::size_t size, std::string* why);

}  // namespace fw
