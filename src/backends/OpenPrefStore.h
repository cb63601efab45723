// The preference store the game runs on: one SQLite file in the data folder.
#pragma once

#include <memory>
#include <string>

#include "engine/PrefStore.h"

namespace fw {

// Opens (or creates) the SQLite store at `path`. A corrupt, truncated or unreadable file is moved aside
// (to `path` + ".corrupt-<n>") with an error-log line and a fresh store is created in its place; if even
// that fails the result is a memory store, so the game always has one.
std::unique_ptr<PrefStore> OpenPrefStore(const std::string& path);

}  // namespace fw
