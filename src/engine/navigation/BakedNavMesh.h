// Baked navigation meshes: a mesh's Detour tile as a file named after its key, written ahead (at build
// time) so that a run loads the mesh rather than builds it. A file holds a magic and version, the key it
// was baked for, the tile's size and a checksum of it, then the tile; anything that does not check out
// is refused, and the mesh is then built as if there were no file.
#pragma once

#include <string>
#include <vector>

#include "engine/navigation/NavMeshKey.h"

namespace fw {

// "<hash>-<check>.navmesh", in hexadecimal.
std::string BakedFileName(const NavMeshKey& key);
// The tile baked for `key` in the file at `path`; empty when there is none or it does not check out.
std::vector<unsigned char> ReadBakedTile(const std::string& path, const NavMeshKey& key);
// Writes the file whole or not at all (through a temporary file); false with `error` set on failure.
bool WriteBakedTile(const std::string& path, const NavMeshKey& key, const unsigned char* tile,
                    std::size_t size, std::string* error);

}  // namespace fw
