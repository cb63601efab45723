// How hard each of the thirty levels hunts back, in one place: animal speed, bite damage, the range at
// which a wild animal notices the wolf, the pause between its bites and how many of the wolf's bites it
// takes all move in a straight line
// from the first level to the last. docs/balance.md sets this against what the levels pay and what the
// wolves cost.
#pragma once

#include "campaign/LevelTable.h"

namespace fw::campaign {

struct LevelDifficulty {
    float speedScale;    // times a kind's own walk and run speeds
    float damageScale;   // times a kind's own bite damage
    float noticeRange;   // metres
    float biteCooldown;  // scaled seconds between two bites
    float toughness;     // times the wolf's bites a kind takes to die
};

inline constexpr LevelDifficulty kFirstLevel{1.0f, 1.0f, 8.0f, 1.6f, 1.0f};
// Runs stay under the slowest bought wolf's 8 m/s: 3 m/s x 1.25, plus the 4 every chaser gains
// behind any wolf but the first, is 7.75.
inline constexpr LevelDifficulty kLastLevel{1.25f, 2.2f, 14.0f, 0.9f, 2.8f};

// Metres within which a tame animal runs from the wolf, on every level: far enough that the wolf must
// run it down, near enough that a wolf closing in catches it within a few flights.
inline constexpr float kTameFlightRange = 7.0f;

// `level` 0 to kLevelCount - 1; outside, the nearest end.
constexpr LevelDifficulty DifficultyOf(int level) {
    const float t = level <= 0 ? 0.0f
                    : level >= kLevelCount - 1
                        ? 1.0f
                        : static_cast<float>(level) / static_cast<float>(kLevelCount - 1);
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {mix(kFirstLevel.speedScale, kLastLevel.speedScale),
            mix(kFirstLevel.damageScale, kLastLevel.damageScale),
            mix(kFirstLevel.noticeRange, kLastLevel.noticeRange),
            mix(kFirstLevel.biteCooldown, kLastLevel.biteCooldown),
            mix(kFirstLevel.toughness, kLastLevel.toughness)};
}

}  // namespace fw::campaign
