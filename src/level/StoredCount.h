// Counters kept in the preference store. A tampered store can hold any 32-bit value, so the count
// stops at the largest one instead of overflowing.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "engine/Engine.h"

// Adds one to the stored integer `key` (default 0) and returns what was written.
inline std::int32_t IncrementStored(const std::string& key) {
    auto& prefs = fw::engine().prefs();
    std::int32_t v = prefs.GetInt(key);
    if (v < std::numeric_limits<std::int32_t>::max()) ++v;
    prefs.SetInt(key, v);
    return v;
}
