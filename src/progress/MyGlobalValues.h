// Values shared by all scenes for one run of the application, never stored.
#pragma once

#include <cstdint>

#include "engine/RunValue.h"

class MyGlobalValues {
public:
    // Animals eaten in the current level play; carried across the reload of a revive.
    static inline fw::RunValue<std::int32_t> enemyKilled{0};
    // A record of the wolf selection screen's try-once, which writes both; no screen reads them (a try
    // plays through the showroom's own state). False once a try-once was granted in this run.
    static inline fw::RunValue<bool> tryoncebool{true};
    // Number of the wolf last granted for a try-once.
    static inline fw::RunValue<std::int32_t> tryoncegun{0};
};
